/*
 * Fetches a URL into the file named by SetBody while the calling thread keeps serving events. Get
 * builds a CurlTransfer on its own stack, starts a worker that runs Transfer, and alternates FWait
 * with Report until Done is set. On the worker, OnHeader opens the file, OnBody fills it, and both
 * publish their progress through the transfer's atomics before waking the caller. After the join,
 * Release frees the handle and takes the cancel flag, and Raise turns the outcome into an
 * exception or a normal return.
 */
#include "platform/os/CurlHttpClient.h"

#define CURL_DISABLE_TYPECHECK
#include <curl/curl.h>

#include <cctype>
#include <cstdio>
#include <string_view>
#include <thread>

#include "platform/os/DynamicLibrary.h"

// The functions of libcurl the client uses, bound at the first fetch.
struct CurlApi {
  DynamicLibrary Library{"libcurl.so.4", "libcurl.so"};
  decltype(&curl_global_init) global_init = nullptr;
  decltype(&curl_easy_init) easy_init = nullptr;
  decltype(&curl_easy_setopt) easy_setopt = nullptr;
  decltype(&curl_easy_getinfo) easy_getinfo = nullptr;
  decltype(&curl_easy_cleanup) easy_cleanup = nullptr;
  decltype(&curl_easy_strerror) easy_strerror = nullptr;
  decltype(&curl_multi_init) multi_init = nullptr;
  decltype(&curl_multi_add_handle) multi_add_handle = nullptr;
  decltype(&curl_multi_remove_handle) multi_remove_handle = nullptr;
  decltype(&curl_multi_perform) multi_perform = nullptr;
  decltype(&curl_multi_poll) multi_poll = nullptr;
  decltype(&curl_multi_wakeup) multi_wakeup = nullptr;
  decltype(&curl_multi_info_read) multi_info_read = nullptr;
  decltype(&curl_multi_cleanup) multi_cleanup = nullptr;

  // The chain stops at the first missing function, and curl_global_init comes last because it can
  // be called only once bound.
  bool Bind() {
    return Library.Bind(global_init, "curl_global_init") &&
           Library.Bind(easy_init, "curl_easy_init") &&
           Library.Bind(easy_setopt, "curl_easy_setopt") &&
           Library.Bind(easy_getinfo, "curl_easy_getinfo") &&
           Library.Bind(easy_cleanup, "curl_easy_cleanup") &&
           Library.Bind(easy_strerror, "curl_easy_strerror") &&
           Library.Bind(multi_init, "curl_multi_init") &&
           Library.Bind(multi_add_handle, "curl_multi_add_handle") &&
           Library.Bind(multi_remove_handle, "curl_multi_remove_handle") &&
           Library.Bind(multi_perform, "curl_multi_perform") &&
           Library.Bind(multi_poll, "curl_multi_poll") &&
           Library.Bind(multi_wakeup, "curl_multi_wakeup") &&
           Library.Bind(multi_info_read, "curl_multi_info_read") &&
           Library.Bind(multi_cleanup, "curl_multi_cleanup") &&
           global_init(CURL_GLOBAL_DEFAULT) == CURLE_OK;
  }
};

// One fetch, shared by the UI thread and the worker that runs it.
struct CurlTransfer {
  const CurlApi* Api;
  CURL* Easy = nullptr;
  std::string FileName;
  const std::atomic<bool>* Cancel;
  std::function<void()> Wake;
  // Written by the worker only.
  std::FILE* File = nullptr;
  // Tells whether the response now being read has named a Location; the next status line clears
  // it.
  bool LocationSeen = false;
  CURLcode Result = CURLE_OK;
  // Stays empty when libcurl has no detail to give; Raise then falls back on the general text for
  // the result code.
  char Error[CURL_ERROR_SIZE] = {};
  // Read by the UI thread while the worker runs.
  std::atomic<bool> HeaderArrived{false};
  std::atomic<bool> CreateFailed{false};
  std::atomic<bool> WriteFailed{false};
  std::atomic<std::int64_t> Total{0};
  std::atomic<std::int64_t> Received{0};
  // Set after the file is closed, so a caller that sees it finds the worker finished with the
  // file.
  std::atomic<bool> Done{false};
};

namespace {

// Enough for any sane chain of redirects; a loop ends as a failed fetch.
constexpr long MaxRedirects = 10;
constexpr long ConnectTimeoutSeconds = 30;
// A server that sends nothing at all for this long has gone away.
constexpr long StallSeconds = 60;

// Only Text is lowered, so Prefix must be lower case: "HTTP/1.1 200" matches "http/" but would not
// match "HTTP/".
bool StartsWithNoCase(std::string_view Text, std::string_view Prefix) {
  if (Text.size() < Prefix.size()) return false;
  for (std::size_t I = 0; I < Prefix.size(); ++I)
    if (std::tolower(static_cast<unsigned char>(Text[I])) != Prefix[I]) return false;
  return true;
}

// The body file is created, or emptied, only once the final response's
// header is complete, so that a fetch failing before that leaves an existing
// file as it was. Responses that libcurl follows (a redirect with a
// Location) and interim ones (1xx) are not final.
size_t OnHeader(char* Data, size_t Size, size_t Count, void* User) {
  auto& T = *static_cast<CurlTransfer*>(User);
  const std::string_view Line(Data, Size * Count);
  // Returning anything but the byte count makes libcurl end the transfer.
  if (*T.Cancel) return 0;
  // With a 302 followed by a 200, the second status line clears the flag that the first response's
  // Location set.
  if (StartsWithNoCase(Line, "http/")) T.LocationSeen = false;
  if (StartsWithNoCase(Line, "location:")) T.LocationSeen = true;
  if (Line != "\r\n" && Line != "\n") return Line.size();
  long Code = 0;
  T.Api->easy_getinfo(T.Easy, CURLINFO_RESPONSE_CODE, &Code);
  // A 100, or a 302 with a Location, is passed over here; a 304 without one is final, and so is a
  // 404, whose page lands in the file.
  if (Code < 200 || (Code >= 300 && Code < 400 && T.LocationSeen)) return Line.size();
  curl_off_t Length = -1;
  T.Api->easy_getinfo(T.Easy, CURLINFO_CONTENT_LENGTH_DOWNLOAD_T, &Length);
  // libcurl gives -1 for an unknown length, which is reported as 0.
  T.Total = Length > 0 ? Length : 0;
  T.File = std::fopen(T.FileName.c_str(), "wb");
  if (!T.File) {
    T.CreateFailed = true;
    return 0;
  }
  // Set after Total, so that Report never passes on a total that is not filled in yet.
  T.HeaderArrived = true;
  T.Wake();
  return Line.size();
}

size_t OnBody(char* Data, size_t Size, size_t Count, void* User) {
  auto& T = *static_cast<CurlTransfer*>(User);
  const size_t N = Size * Count;
  if (*T.Cancel || !T.File) return 0;
  // Each block reaches the file before its progress event.
  if (std::fwrite(Data, 1, N, T.File) != N || std::fflush(T.File) != 0) {
    T.WriteFailed = true;
    return 0;
  }
  T.Received += static_cast<std::int64_t>(N);
  T.Wake();
  return N;
}

}  // namespace

CurlHttpClient::CurlHttpClient(std::function<void(double)> Wait, std::function<void()> Wake)
    : FWait(std::move(Wait)), FWake(std::move(Wake)) {}

CurlHttpClient::~CurlHttpClient() {
  Disconnect();
}

// FApi is set only once everything is bound, so a failed load throws and the next fetch tries
// again.
const CurlApi& CurlHttpClient::Api() {
  if (!FApi) {
    auto Loaded = std::make_unique<CurlApi>();
    if (!Loaded->Bind()) throw ESockError("The HTTP library libcurl cannot be loaded");
    FApi = std::move(Loaded);
  }
  return *FApi;
}

// The flag is set before the wakeup: a worker roused from its poll must already see it, or it
// could sleep on for up to a second.
void CurlHttpClient::Cancel() {
  if (!FRunning) return;
  FCancel = true;
  FApi->multi_wakeup(static_cast<CURLM*>(FMulti));
}

// Does nothing during a fetch, since the worker is using the multi handle. The next Get creates a
// new one.
void CurlHttpClient::Disconnect() {
  if (!FMulti || FRunning) return;
  FApi->multi_cleanup(static_cast<CURLM*>(FMulti));
  FMulti = nullptr;
}

void CurlHttpClient::Get(const std::string& Url) {
  // The events served by FWait can lead back here while the first fetch is still on the stack.
  if (FRunning) throw ESockError("A fetch is already running");
  const CurlApi& A = Api();
  if (!FMulti) FMulti = A.multi_init();
  CurlTransfer T;
  T.Api = &A;
  T.FileName = FBody;
  T.Cancel = &FCancel;
  T.Wake = FWake;
  T.Easy = A.easy_init();
  if (!FMulti || !T.Easy) throw ESockError("The HTTP library could not start a transfer");
  CURL* E = T.Easy;
  A.easy_setopt(E, CURLOPT_URL, Url.c_str());
  A.easy_setopt(E, CURLOPT_PROTOCOLS_STR, "http,https");
  A.easy_setopt(E, CURLOPT_REDIR_PROTOCOLS_STR, "http,https");
  A.easy_setopt(E, CURLOPT_FOLLOWLOCATION, 1L);
  A.easy_setopt(E, CURLOPT_MAXREDIRS, MaxRedirects);
  A.easy_setopt(E, CURLOPT_CONNECTTIMEOUT, ConnectTimeoutSeconds);
  A.easy_setopt(E, CURLOPT_LOW_SPEED_LIMIT, 1L);
  A.easy_setopt(E, CURLOPT_LOW_SPEED_TIME, StallSeconds);
  // Signals would reach whichever thread of the clock runs at the time.
  A.easy_setopt(E, CURLOPT_NOSIGNAL, 1L);
  // Otherwise a proxy's 200 answer to CONNECT would look like the final header to OnHeader and
  // empty the file too early.
  A.easy_setopt(E, CURLOPT_SUPPRESS_CONNECT_HEADERS, 1L);
  A.easy_setopt(E, CURLOPT_ERRORBUFFER, T.Error);
  A.easy_setopt(E, CURLOPT_HEADERFUNCTION, OnHeader);
  A.easy_setopt(E, CURLOPT_HEADERDATA, &T);
  A.easy_setopt(E, CURLOPT_WRITEFUNCTION, OnBody);
  A.easy_setopt(E, CURLOPT_WRITEDATA, &T);

  // Cancel ignores calls until FRunning is set, so clearing the flag first cannot wipe out a
  // cancel meant for this fetch.
  FCancel = false;
  FRunning = true;
  std::thread Worker([this, &T] { Transfer(T); });
  // No byte count equals -1, so the header's arrival is reported once even with 0 bytes received.
  std::int64_t Reported = -1;
  try {
    while (!T.Done) {
      FWait(0.25);
      Report(T, Reported);
    }
  } catch (...) {
    // FWait or the packet handler threw. The worker still uses T, so it must be stopped and joined
    // before T goes out of scope.
    FCancel = true;
    A.multi_wakeup(static_cast<CURLM*>(FMulti));
    Worker.join();
    Release(T);
    throw;
  }
  Worker.join();
  // Blocks that came in after the loop's last report are announced here.
  Report(T, Reported);
  const bool Cancelled = Release(T);
  Raise(T, Cancelled);
}

// The worker: drives the transfer until it ends or is cancelled.
void CurlHttpClient::Transfer(CurlTransfer& T) {
  const CurlApi& A = *T.Api;
  auto* M = static_cast<CURLM*>(FMulti);
  A.multi_add_handle(M, T.Easy);
  int Running = 1;
  while (Running && !FCancel) {
    if (A.multi_perform(M, &Running) != CURLM_OK) break;
    if (Running) A.multi_poll(M, nullptr, 0, 1000, nullptr);
  }
  // Stands when no completion message turns up: the fetch was cancelled, or multi_perform itself
  // failed.
  T.Result = FCancel ? CURLE_ABORTED_BY_CALLBACK : CURLE_FAILED_INIT;
  int Left = 0;
  while (CURLMsg* Msg = A.multi_info_read(M, &Left))
    if (Msg->msg == CURLMSG_DONE && Msg->easy_handle == T.Easy && !FCancel)
      T.Result = Msg->data.result;
  // The easy handle leaves the multi handle before Release destroys it; the connection can stay
  // behind for the next fetch.
  A.multi_remove_handle(M, T.Easy);
  if (T.File) std::fclose(T.File);
  T.File = nullptr;
  T.Done = true;
  T.Wake();
}

// Runs on the calling thread, silent before the final header and whenever no new bytes have come
// since the last call.
void CurlHttpClient::Report(CurlTransfer& T, std::int64_t& Reported) {
  if (!T.HeaderArrived || T.Received == Reported) return;
  Reported = T.Received;
  if (FOnPacketRecvd) FOnPacketRecvd(T.Total, Reported);
}

bool CurlHttpClient::Release(CurlTransfer& T) {
  FApi->easy_cleanup(T.Easy);
  FRunning = false;
  return FCancel.exchange(false);
}

// File errors come first: a callback that returns 0 also leaves libcurl with an error result,
// which would hide the real cause. A cancel after the header means the file was already emptied or
// partly written; before it, the file is untouched, hence the two exceptions.
void CurlHttpClient::Raise(const CurlTransfer& T, bool Cancelled) {
  if (T.CreateFailed) throw Exception("Cannot create file " + T.FileName);
  if (T.WriteFailed) throw Exception("Cannot write file " + T.FileName);
  if (Cancelled && T.HeaderArrived) throw EAbortError("Operation aborted");
  if (Cancelled) throw ESockError("Operation cancelled before any answer");
  if (T.Result != CURLE_OK) throw ESockError(T.Error[0] ? T.Error : FApi->easy_strerror(T.Result));
  // A response without a header block of its own still yields its file.
  if (!T.HeaderArrived) {
    std::FILE* F = std::fopen(T.FileName.c_str(), "wb");
    if (!F) throw Exception("Cannot create file " + T.FileName);
    std::fclose(F);
  }
}
