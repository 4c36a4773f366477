#pragma once
// The print target of the listing tests: one file printer "ARQUIVO PDF" that
// writes every print job as a numbered PDF in a folder of its own, the current
// and default printer while the guard lives; the jobs listed in order and read
// back checked (qpdf --check) as pdftotext gives them.
#include <gtest/gtest.h>

#include <QDir>
#include <QProcess>
#include <QStandardPaths>
#include <QStringList>
#include <QTemporaryDir>

#include "platform/KvImpressoras.h"
#include "platform/gui/KvRelatorioPintor.h"
#include "platform/tests/KvRelatorioTestUtil.h"

namespace kvtest {

class ImpressoraPdf {
public:
  ImpressoraPdf() {
    kv::rel::InstalaSaidaRelatorio();
    kv::impressao::DefineLeitorCups({});
    kv::impressao::DefineAlvos({{QStringLiteral("ARQUIVO PDF"), kv::impressao::TipoImpressora::Arquivo,
                                 dir_.filePath(QStringLiteral("pdf/relatorio.pdf"))}});
    kv::impressao::DefineIndicePadrao(0);
    kv::impressao::DefineIndiceAtual(0);
  }
  ~ImpressoraPdf() { kv::impressao::DefineAlvos({}); }
  ImpressoraPdf(const ImpressoraPdf&) = delete;
  ImpressoraPdf& operator=(const ImpressoraPdf&) = delete;

  // The PDFs printed so far, in the order they were written.
  QStringList trabalhos() const {
    QStringList l;
    const QDir d(dir_.filePath(QStringLiteral("pdf")));
    for (const QString& f : d.entryList({QStringLiteral("*.pdf")}, QDir::Files, QDir::Name)) l << d.filePath(f);
    return l;
  }
  // The text of a job (pdftotext -layout), after qpdf found its structure sound.
  static QString texto(const QString& Arquivo) {
    if (!QStandardPaths::findExecutable(QStringLiteral("qpdf")).isEmpty()) {
      QProcess q;
      q.start(QStringLiteral("qpdf"), {QStringLiteral("--check"), Arquivo});
      q.waitForFinished(30000);
      EXPECT_EQ(q.exitCode(), 0) << "qpdf --check " << Arquivo.toStdString() << "\n"
                                 << q.readAllStandardOutput().toStdString();
    }
    return textoDoPdf(Arquivo);
  }
  QString pasta() const { return dir_.path(); }

private:
  QTemporaryDir dir_;
};

}  // namespace kvtest
