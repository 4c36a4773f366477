#pragma once
// Folders the tests read from: the official fiscal schemas and published reference data.
#include <QString>

namespace kvtest {
// The shared folder (schemas/, data/); empty when it is not beside the repository.
QString pastaCompartilhada();
// pastaCompartilhada() + "/" + relativo; skips the calling test when absent.
QString arquivoCompartilhado(const QString& relativo);
}  // namespace kvtest

// Use inside a test body: skips the test (with the reason) when the shared folder is missing.
#define KV_REQUER_COMPARTILHADO(var, relativo)                  \
  const QString var = ::kvtest::arquivoCompartilhado(relativo); \
  if (var.isEmpty()) GTEST_SKIP() << "shared folder missing: " << (relativo)
