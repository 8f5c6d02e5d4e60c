#pragma once

#include <cstdint>
#include <functional>
#include <string>

#include "forms/Exception.h"

// A failure of name lookup, connection or transfer, or a cancelled fetch.
class ESockError : public Exception {
 public:
  using Exception::Exception;
};

// A fetch cancelled while its body was arriving.
class EAbortError : public ESockError {
 public:
  using ESockError::ESockError;
};

// Expected size of the body (0 when the server did not say) and the bytes of
// it received so far.
using TPacketEvent = std::function<void(std::int64_t Total, std::int64_t Received)>;

// An HTTP client whose fetch blocks its caller but keeps the UI thread
// serving events while it waits.
class IHttpClient {
 public:
  virtual ~IHttpClient() = default;
  // The local file that the next fetch writes the response body into.
  virtual void SetBody(const std::string& FileName) = 0;
  // Fetches an absolute http or https address. The body file is created, or
  // emptied, once the final response's header has arrived; a failure before
  // that leaves an existing file untouched. Redirects are followed; an error
  // page (status 400 and above) is a body like any other. Raises ESockError
  // for lookup, connection and transfer failures and for a cancel
  // (EAbortError during the body), and Exception when the file cannot be
  // created.
  virtual void Get(const std::string& Url) = 0;
  // Asks a running fetch to stop; nothing happens when none runs.
  virtual void Cancel() = 0;
  // Closes the connections kept open for later fetches.
  virtual void Disconnect() = 0;
  // Raised on the UI thread after blocks of the body have been written.
  virtual void SetOnPacketRecvd(TPacketEvent Handler) = 0;
};
