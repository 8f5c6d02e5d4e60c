#pragma once

#include <atomic>
#include <functional>
#include <memory>
#include <string>

#include "forms/IHttpClient.h"

struct CurlApi;
struct CurlTransfer;

// The HTTP client on libcurl, loaded at the first fetch. A fetch runs on a
// worker thread of its own while the calling UI thread keeps serving events,
// so the dialog repaints, its cancel button works and the clock ticks. The
// user's http_proxy, https_proxy and no_proxy settings apply, as they do for
// every network tool on the desktop.
class CurlHttpClient : public IHttpClient {
 public:
  // Wait serves UI events until some arrive or Seconds have passed; Wake,
  // callable from any thread, ends a wait early.
  CurlHttpClient(std::function<void(double Seconds)> Wait, std::function<void()> Wake);
  ~CurlHttpClient() override;

  void SetBody(const std::string& FileName) override { FBody = FileName; }
  void Get(const std::string& Url) override;
  void Cancel() override;
  void Disconnect() override;
  void SetOnPacketRecvd(TPacketEvent Handler) override { FOnPacketRecvd = std::move(Handler); }

 private:
  const CurlApi& Api();
  void Transfer(CurlTransfer& T);
  void Report(CurlTransfer& T, std::int64_t& Reported);
  // Ends the fetch's hold on the client; true when it was cancelled.
  bool Release(CurlTransfer& T);
  void Raise(const CurlTransfer& T, bool Cancelled);

  std::function<void(double)> FWait;
  std::function<void()> FWake;
  std::unique_ptr<CurlApi> FApi;
  // Keeps connections open between the fetches of one update.
  void* FMulti = nullptr;
  std::string FBody;
  TPacketEvent FOnPacketRecvd;
  std::atomic<bool> FRunning{false};
  std::atomic<bool> FCancel{false};
};
