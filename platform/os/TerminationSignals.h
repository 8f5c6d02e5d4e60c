#pragma once

// The signals that ask a program to end, as the event loop can watch them:
// SIGTERM (a session manager at logout, kill), SIGHUP (the terminal or the
// session going away) and SIGINT (Ctrl+C). Their handler only writes a byte
// into a pipe whose reading end the loop watches, so that the program ends
// through its own close, from the loop, and not inside the handler. A signal
// that is ignored on entry (nohup) stays ignored.
class TerminationSignals {
 public:
  // Throws std::system_error when the pipe cannot be made.
  TerminationSignals();
  // Puts the signals' former handling back.
  ~TerminationSignals();
  TerminationSignals(const TerminationSignals&) = delete;
  TerminationSignals& operator=(const TerminationSignals&) = delete;

  // The descriptor that becomes readable when a signal came.
  int Handle() const { return FRead; }
  // Empties the pipe; true when a signal had come.
  bool Take();

 private:
  int FRead = -1;
};
