#pragma once
// Folders the tests read from: the repository's data folder (data/), which holds the
// official fiscal schemas.
#include <QString>

namespace kvtest {
// The repository's data folder (schemas/ ...).
QString pastaCompartilhada();
// pastaCompartilhada() + "/" + relativo; empty when that file or folder is missing.
QString arquivoCompartilhado(const QString& relativo);
}  // namespace kvtest

// Use inside a test body: skips the test (with the reason) when the file is missing.
#define KV_REQUER_COMPARTILHADO(var, relativo)                  \
  const QString var = ::kvtest::arquivoCompartilhado(relativo); \
  if (var.isEmpty()) GTEST_SKIP() << "data file missing: " << (relativo)
