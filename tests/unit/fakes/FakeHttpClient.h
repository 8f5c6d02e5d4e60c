#pragma once

#include <cstdint>
#include <functional>
#include <map>
#include <string>
#include <vector>

#include "forms/IHttpClient.h"

// An HTTP client that answers from a table of addresses, writes the body file
// as the real one does (created once the "header" is in, two blocks with a
// progress event after each) and records every fetch. The body files are on
// disk, or in memory where InMemory is set.
class FakeHttpClient : public IHttpClient {
 public:
  enum TKind {
    // The whole body arrives.
    Whole,
    // The connection is refused: nothing arrives, the file is not touched.
    Refused,
    // The connection breaks after the first block.
    Broken,
  };
  struct TResponse {
    TResponse(std::string Body = {}) : Content(std::move(Body)) {}
    std::string Content;
    TKind Kind = Whole;
    // Runs between the two blocks, as the user's events do during a fetch.
    std::function<void()> During;
  };
  struct TFetch {
    std::string Url;
    std::string Body;
  };

  void SetBody(const std::string& FileName) override { FBody = FileName; }
  void Get(const std::string& Url) override;
  void Cancel() override;
  void Disconnect() override { ++Disconnects; }
  void SetOnPacketRecvd(TPacketEvent Handler) override { FOnPacketRecvd = std::move(Handler); }

  // Addresses not in the table are refused.
  std::map<std::string, TResponse> Responses;
  std::vector<TFetch> Fetches;
  // Progress events as total/received pairs.
  std::vector<std::pair<std::int64_t, std::int64_t>> Packets;
  int Cancels = 0;
  int Disconnects = 0;
  // Where set, body files are written into these files in memory instead;
  // a name in a read-only folder (one beginning with an entry of
  // ReadOnlyFolders) cannot be created there.
  std::map<std::string, std::string>* InMemory = nullptr;
  std::vector<std::string> ReadOnlyFolders;

 private:
  std::string FBody;
  TPacketEvent FOnPacketRecvd;
  bool FRunning = false;
  bool FCancelled = false;
};
