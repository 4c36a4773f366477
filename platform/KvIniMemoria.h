#pragma once
// An INI text held in memory: sections of name=value lines, names of sections and
// keys compared without regard to case, ";" and "#" lines are comments. The
// services table, the saved component settings and the program's INI file use it.
//
// The text is kept as it was read: a write changes only the line of the key it
// writes (or adds one), so the lines before the first section (the server line
// of kelvor.ini and its PORTA=), comments, blank lines, other sections and keys
// nobody writes stay where they are, as they were.
#include <QString>
#include <QStringList>
#include <vector>

class TKvIniMemoria {
public:
  TKvIniMemoria() = default;
  explicit TKvIniMemoria(const QStringList& linhas) { SetStrings(linhas); }

  void SetStrings(const QStringList& linhas);
  QStringList GetStrings() const { return linhas_; }  // every line, without line ends
  void Clear() { SetStrings({}); }

  // Reads a file (UTF-8, a byte order mark kept), remembering its line end (CRLF
  // when its first line has one, or when the file is new) so that a write gives
  // the same bytes back outside the lines written. False when the file cannot be
  // read: the text is then empty.
  bool LeArquivo(const QString& caminho);
  // Writes the text to the file all at once: a temporary file beside it, flushed,
  // then put in its place, so that a failure half-way (full disk, no right on the
  // folder) leaves the old file whole. False, with the reason in *erro, when it
  // could not be written.
  bool GravaArquivo(const QString& caminho, QString* erro = nullptr) const;

  bool SectionExists(const QString& secao) const;
  QStringList ReadSection(const QString& secao) const;  // the keys, in file order
  bool ValueExists(const QString& secao, const QString& chave) const;
  QString ReadString(const QString& secao, const QString& chave, const QString& padrao) const;
  int ReadInteger(const QString& secao, const QString& chave, int padrao) const;
  bool ReadBool(const QString& secao, const QString& chave, bool padrao) const;
  void WriteString(const QString& secao, const QString& chave, const QString& valor);
  void WriteInteger(const QString& secao, const QString& chave, int valor) {
    WriteString(secao, chave, QString::number(valor));
  }
  void WriteBool(const QString& secao, const QString& chave, bool valor) {
    WriteString(secao, chave, valor ? QStringLiteral("1") : QStringLiteral("0"));
  }

private:
  struct Chave {
    QString nome;
    int linha = -1;  // the line whose value counts: the last of a repeated key
  };
  struct Secao {
    QString nome;
    std::vector<Chave> chaves;  // in file order of their first line
    int ultimaLinha = -1;       // its last header or key line: where a new key goes
  };
  void indexa();
  const Secao* acha(const QString& nome) const;
  const Chave* achaChave(const QString& secao, const QString& chave) const;
  QString valorDaLinha(int linha) const;

  QStringList linhas_;
  std::vector<Secao> secoes_;
  QString fimDeLinha_ = QStringLiteral("\r\n");
  bool fimNoFinal_ = true;  // the last line ends with a line end
  bool bom_ = false;
};
