#pragma once
// The runtime folder a batch command gives Qt when the session has none (XDG_RUNTIME_DIR unset):
// Qt wants one, private to the user, and complains on stderr without it.
//
// The folder is "<temp>/runtime-<uid>", named by the user id (a login name can be chosen to match
// another user's folder), created without following links, and taken only when lstat finds a folder
// (not a link) that is ours with mode 0700. Whatever else stands under that name (a link planted by
// another user, another user's folder, a folder open to others) is left untouched; a fresh private
// folder is made beside it with mkdtemp instead and removed again when this object goes.

#include <QString>

class PrivateRuntimeFolder {
 public:
  // `tempFolder` empty: the system's temporary folder ($TMPDIR, else /tmp).
  explicit PrivateRuntimeFolder(const QString& tempFolder = QString());
  ~PrivateRuntimeFolder();
  PrivateRuntimeFolder(const PrivateRuntimeFolder&) = delete;
  PrivateRuntimeFolder& operator=(const PrivateRuntimeFolder&) = delete;

  // The folder; empty when none could be made.
  QString path() const { return path_; }
  // True when the named folder could not be used and a fresh one was made.
  bool fresh() const { return fresh_; }

  // Sets XDG_RUNTIME_DIR to this folder unless it is already set (or there is no folder).
  void applyWhenUnset() const;

 private:
  QString path_;
  bool fresh_ = false;
};
