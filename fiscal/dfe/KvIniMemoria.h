#pragma once
// An INI text held in memory: sections of name=value lines, names of sections and
// keys compared without regard to case, ";" lines are comments. The services
// table and the saved component settings use it.
#include <QString>
#include <QStringList>
#include <vector>

class TKvIniMemoria {
public:
  TKvIniMemoria() = default;
  explicit TKvIniMemoria(const QStringList& linhas) { SetStrings(linhas); }

  void SetStrings(const QStringList& linhas);
  QStringList GetStrings() const;  // CRLF-free lines, in section order
  void Clear() { secoes_.clear(); }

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
  struct Secao {
    QString nome;
    std::vector<std::pair<QString, QString>> valores;
  };
  const Secao* acha(const QString& nome) const;
  std::vector<Secao> secoes_;
};
