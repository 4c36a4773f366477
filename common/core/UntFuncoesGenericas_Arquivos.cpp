/*
 * Does the system's plain file work: deleting, copying, renaming, reading, writing and zipping
 * files, making folders and starting programs. File and folder names first go through caminho,
 * which hands them to CaminhoSistema, while program names are passed on as they come. The line
 * writers share gravaLinhas, and erroArquivo shows the red window for the failures the user is
 * told about. CopiaArquivo and MudaPasta set the current folder of the whole process, and it stays
 * set after they return.
 */
#include "common/core/UntFuncoesGenericas_Arquivos.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QStandardPaths>
#include <QTextStream>

#include "app/core/FrmVariaveis.h"
#include "common/core/UntFuncoesGenericas_Mensagem.h"
#include "common/core/UntFuncoesGenericas_Texto.h"
#include "platform/KvAbort.h"
#include "platform/KvArquivos.h"
#include "platform/KvProcessos.h"
#include "platform/KvZip.h"

#ifndef KELVOR_VERSAO_ARQUIVO
// Used when the build defines no version; VersaoExecutavel then gives "0.00.000-0".
#define KELVOR_VERSAO_ARQUIVO "0.0.0.0"
#endif

namespace {
QString caminho(const QString& nome) { return CaminhoSistema(nome); }

// Replaces the whole content and ends each line with a line break, the last one too: a list with
// one empty text writes a single line break, an empty list leaves a file of zero bytes.
bool gravaLinhas(const QString& arquivo, const QStringList& linhas) {
  QFile f(caminho(arquivo));
  if (!f.open(QIODevice::WriteOnly | QIODevice::Truncate | QIODevice::Text)) return false;
  QTextStream out(&f);
  for (const QString& l : linhas) out << l << '\n';
  // The stream keeps its own buffer, so it is emptied into the file before the status is read;
  // otherwise a failure on the last piece would not show yet.
  out.flush();
  // A disk that filled half-way is told, never a cut file taken for written.
  return out.status() == QTextStream::Ok && f.flush() && f.error() == QFileDevice::NoError;
}

void erroArquivo(const QString& texto) {
  MostraMensagem(texto, QStringLiteral("Atenção"), QStringLiteral("ERRO"), 0, clRed, 0, 0);
}
}  // namespace

void ApagaArquivo(const QString& Arquivo) {
  const QString c = caminho(Arquivo);
  // isFile is false for a folder as well as for a missing name, so neither is touched.
  if (QFileInfo(c).isFile()) QFile::remove(c);
}

void ApagaArquivos(const QString& Mascara) {
  const QFileInfo m(caminho(Mascara));
  // The mask is split into its folder and its last part; only that folder is searched, and
  // subfolders are neither entered nor deleted.
  QDir pasta(m.absolutePath());
  for (const QString& nome : pasta.entryList({m.fileName()}, QDir::Files)) QFile::remove(pasta.absoluteFilePath(nome));
}

bool CopiaArquivo(const QString& Origem, const QString& Destino) {
  const QString programa = kv::pastaPrograma();
  // Returns the process to the program folder when something had moved it elsewhere; the two paths
  // are compared in lower case.
  if (!programa.isEmpty() && QDir::currentPath().toLower() != programa.toLower()) QDir::setCurrent(programa);
  const QString o = caminho(Origem), d = caminho(Destino);
  bool ok = QFileInfo(o).isFile();
  // When both names lead to the same file the copy counts as done; going on would delete the
  // source as the target.
  if (ok && QFileInfo(o).absoluteFilePath() != QFileInfo(d).absoluteFilePath()) {
    // QFile::copy refuses to overwrite, so an existing target has to go first.
    QFile::remove(d);
    ok = QFile::copy(o, d);
  }
  if (!ok)
    erroArquivo(QStringLiteral("Não foi possível fazer a cópia do arquivo (") + Origem + QStringLiteral(") para (") +
                Destino + QStringLiteral(")"));
  return ok;
}

bool RenomeiaArquivo(const QString& Origem, const QString& Destino, const QString& Mostra) {
  const QString o = caminho(Origem), d = caminho(Destino);
  bool ok = false;
  for (int tentativa = 0; tentativa < 2 && !ok; ++tentativa) {
    // QFile::rename does not overwrite either, so the target is cleared before each of the two
    // attempts.
    if (QFileInfo(d).isFile()) QFile::remove(d);
    ok = QFile::rename(o, d);
  }
  if (!ok) {
    // The log entry is written on every failure; Mostra decides only about the window.
    GravaLog(QStringLiteral("Renomear Arquivo"), QStringLiteral("não foi possível Renomear o arquivo ") +
                                                     QStringLiteral("\r\n Origem = ") + Origem +
                                                     QStringLiteral("\r\nDestino = ") + Destino);
    if (Mostra == QLatin1String("S"))
      erroArquivo(QStringLiteral("Não foi possível Renomear o arquivo (") + Origem + QStringLiteral(") para (") +
                  Destino + QStringLiteral(")"));
  }
  return ok;
}

void CriaPasta(const QString& Pasta) {
  // The name is looked up as given before the lower-case one is made, so a folder that is already
  // there is kept. mkpath also creates the missing parents.
  if (QFileInfo(caminho(Pasta)).isDir()) return;
  QDir().mkpath(caminho(Pasta.toLower()));
}

void MudaPasta(const QString& Pasta) { QDir::setCurrent(caminho(Pasta.toLower())); }

QString PastaWindows() { return QDir::rootPath(); }

qint64 TamanhoArquivo(const QString& Arquivo) {
  const QFileInfo f(caminho(Arquivo));
  // A missing file cannot be recognised by a size of 0: that is the size of an existing empty
  // file.
  return f.isFile() ? f.size() : 50;
}

void CriaArquivoVazio(const QString& Arquivo, const QString& Pasta) {
  gravaLinhas(Arquivo, {QString()});
  // The parts are joined without a separator, so Pasta must end in one: "\dados\" and "x.txt" give
  // "\dados\x.txt.db".
  CopiaArquivo(Arquivo, Pasta + Arquivo + QStringLiteral(".db"));
}

void GravaLinhaArquivo(const QString& Arquivo, const QString& Linha) { gravaLinhas(Arquivo, {Linha}); }

void GravaLinhasArquivo(const QString& Arquivo, const QStringList& Linhas) { gravaLinhas(Arquivo, Linhas); }

QString LeArquivoTexto(const QString& Arquivo, const QString& Modo, QStringList* Linhas) {
  QFile f(caminho(Arquivo));
  if (!f.open(QIODevice::ReadOnly | QIODevice::Text)) return QString();
  QTextStream in(&f);
  // Any mode but exactly "N" stops after the first line and leaves Linhas alone, even when it was
  // given.
  if (Modo != QLatin1String("N")) return in.atEnd() ? QString() : in.readLine();
  QStringList lidas;
  QString ultima;
  while (!in.atEnd()) lidas << (ultima = in.readLine());
  if (Linhas) *Linhas = lidas;
  return ultima;
}

bool CompactaArquivo(const QString& Arquivo, const QString& Zip) {
  // A zip failure arrives as EKvErro and becomes a window and false, so the caller only has to
  // look at the result.
  try {
    kv::AdicionaAoZip(caminho(Zip), {caminho(Arquivo)});
    return true;
  } catch (const EKvErro& e) {
    erroArquivo(e.mensagem());
    return false;
  }
}

bool ExecutaPrograma(const QString& Apelido, const QString& Programa, const QStringList& Argumentos) {
  if (kv::IniciaProcesso(Programa, Argumentos)) return true;
  erroArquivo(Apelido + QStringLiteral(", não foi possível executar o programa (") + Programa +
              QStringLiteral(") !!!"));
  return false;
}

bool ProgramaAtivo(const QString& Programa) { return kv::ProcessoAtivo(Programa); }

bool ExcelInstalado(const QString& Apelido) {
  // The names are looked up on the executable search path, and the first one found is enough.
  for (const char* p : {"localc", "libreoffice", "soffice"})
    if (!QStandardPaths::findExecutable(QString::fromLatin1(p)).isEmpty()) return true;
  MostraMensagem(Apelido + QStringLiteral(", pacote Office (Excel) necessário, não foi encontrado no Windows"),
                 QStringLiteral("Falta de Dados !!!"), QStringLiteral("OK"), 0, clYellow, 0, 0);
  return false;
}

QString FormataVersaoArquivo(const QString& VersaoArquivo) {
  // value() gives an empty text for a part that is not there, so a short version is still
  // formatted: "7" becomes "7.00.000-".
  const QStringList p = VersaoArquivo.split(u'.');
  return p.value(0) + u'.' + CompletaZeros(InteiroDoTexto(p.value(1)).value_or(0), 2) + u'.' +
         CompletaZeros(InteiroDoTexto(p.value(2)).value_or(0), 3) + u'-' + p.value(3).left(5);
}

QString VersaoExecutavel() { return FormataVersaoArquivo(QStringLiteral(KELVOR_VERSAO_ARQUIVO)); }
