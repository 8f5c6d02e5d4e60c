#pragma once

// The process's room for open files.
class FileDescriptors {
 public:
  // Makes sure that Needed more descriptors can be opened, raising the soft
  // limit towards the hard one where it must; throws std::runtime_error,
  // naming the limit, where the hard limit leaves too little room. Checked
  // up front, a program that starts keeps the room for the files it opens
  // later, a settings write among them.
  static void Reserve(int Needed);
};
