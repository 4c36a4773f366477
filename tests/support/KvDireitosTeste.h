#pragma once
// The logged user's rights as a test edits them in place, as the login would have
// given them (the program gives them once, DefineDireitosDoLogado).
#include <QStringList>

#include "common/gui/DireitosDoPrograma.h"

namespace kvtest {

// The list the login gives, writable for the test (it is the program's own list,
// kept read-only for the program's code).
inline QStringList& DireitosDoLogado() { return const_cast<QStringList&>(::DireitosDoLogado()); }

}  // namespace kvtest
