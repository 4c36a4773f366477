#pragma once
// A file server of a test's own on loopback (tests/support/servidor_arquivos.py):
// FTP with one account, or HTTP, over a temporary folder. It stops with the object.
#include <QProcess>
#include <QString>
#include <QTemporaryDir>

namespace kvtest {

class ServidorArquivos {
public:
  enum Tipo { Ftp, Http };
  explicit ServidorArquivos(Tipo tipo = Ftp);
  ~ServidorArquivos();

  bool ativo() const { return porta_ > 0; }
  int porta() const { return porta_; }
  // "ftp://127.0.0.1:<port>" or "http://127.0.0.1:<port>".
  QString endereco() const;
  QString usuario() const { return QStringLiteral("kvteste"); }
  QString senha() const { return QStringLiteral("s3nh4-teste"); }
  // The folder served ("/" of the server).
  QString pasta() const { return raiz_.path(); }
  // Writes a file under the served folder (folders made as needed).
  void escreve(const QString& caminho, const QByteArray& conteudo) const;
  // The same, served (HTTP) as the mode says: "parado" (half, then nothing),
  // "gotejado" (a byte every quarter second), "listado N" (N bytes listed, the
  // whole file sent without a length).
  void escreve(const QString& caminho, const QByteArray& conteudo, const QByteArray& modo) const;

private:
  Tipo tipo_;
  QTemporaryDir raiz_;
  QProcess processo_;
  int porta_ = 0;
};

}  // namespace kvtest
