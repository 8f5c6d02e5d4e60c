/*
 * Plays one download synchronously: Get looks the address up, creates the body file and delivers
 * the content in two halves, running the response's During callback between them. A Cancel made
 * from During is noticed once it returns, ahead of a Broken response, and leaves the first half in
 * the file.
 */
#include "FakeHttpClient.h"

#include <fstream>

void FakeHttpClient::Get(const std::string& Url) {
  Fetches.push_back({Url, FBody});
  const auto It = Responses.find(Url);
  if (It == Responses.end() || It->second.Kind == Refused) throw ESockError("Connection refused");
  const TResponse& R = It->second;
  std::ofstream Out;
  if (InMemory) {
    for (const std::string& Folder : ReadOnlyFolders)
      if (FBody.starts_with(Folder)) throw Exception("Cannot create file " + FBody);
    (*InMemory)[FBody].clear();
  } else {
    Out.open(FBody, std::ios::binary | std::ios::trunc);
    if (!Out) throw Exception("Cannot create file " + FBody);
  }
  const auto Total = static_cast<std::int64_t>(R.Content.size());
  // An odd size puts the extra byte in the second block: 5 bytes give the events 5/2 and 5/5.
  const std::size_t Half = R.Content.size() / 2;
  auto Block = [&](std::size_t From, std::size_t To) {
    if (InMemory) {
      (*InMemory)[FBody].append(R.Content, From, To - From);
    } else {
      Out.write(R.Content.data() + From, static_cast<std::streamsize>(To - From));
      // Without the flush, a progress handler reading the file could miss the block just reported.
      Out.flush();
    }
    Packets.push_back({Total, static_cast<std::int64_t>(To)});
    if (FOnPacketRecvd) FOnPacketRecvd(Total, static_cast<std::int64_t>(To));
  };
  Block(0, Half);
  FRunning = true;
  FCancelled = false;
  if (R.During) R.During();
  FRunning = false;
  if (FCancelled) throw EAbortError("Operation aborted");
  if (R.Kind == Broken) throw ESockError("Connection reset by peer");
  Block(Half, R.Content.size());
}

void FakeHttpClient::Cancel() {
  ++Cancels;
  if (FRunning) FCancelled = true;
}
