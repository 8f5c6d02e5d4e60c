#pragma once

#include <cstdint>
#include <string>

// The questions the update asks, each answered yes or no.
enum class TUpdateQuestion {
  // The server offers a newer version: download it?
  Newer,
  // A file of the chosen name exists: overwrite it?
  Overwrite,
  // The verified installer is here: start it?
  Start,
};

// What the update reports and needs no answer to.
enum class TUpdateNotice {
  // No version information came from the server.
  NoInformation,
  // The program is already the newest version.
  Current,
  // The download failed.
  Failed,
  // The download was deleted: no trusted key to check it with.
  NoKey,
  // The download was deleted: it has no signature.
  Unsigned,
  // The download was deleted: its signature does not hold.
  BadSignature,
};

// Whoever shows an update run: it follows the transfers and asks the user.
// The update itself holds no text and no window.
class IUpdateListener {
 public:
  virtual ~IUpdateListener() = default;
  // Blocks of a transfer arrived: Received of Total bytes (Total 0 where the
  // server did not say).
  virtual void Progress(std::int64_t Total, std::int64_t Received) = 0;
  // A transfer has ended, however it ended.
  virtual void TransferEnded() = 0;
  // The installer's download begins.
  virtual void Downloading() = 0;
  // Where the installer goes: FileName is proposed and afterwards holds the
  // name the user chose, or the last one where the user gave up (false).
  virtual bool ChooseFile(std::string& FileName) = 0;
  virtual bool Ask(TUpdateQuestion Question) = 0;
  virtual void Tell(TUpdateNotice Notice) = 0;
  // The installer was handed to the desktop to start: the program is to end.
  virtual void InstallerStarted() = 0;
  // The run is over; the connections close next.
  virtual void Ended() = 0;
};
