#pragma once
// What came of writing a record's changed columns over its stored row
// (RegistraAlteracao, db/UntFuncoesSql.h): written, nothing to write, refused by
// the server, or the row gone (another workstation deleted it). A screen says
// "Gravado" only when Gravou(); otherwise it keeps what the user typed and shows
// Motivo().
#include <QString>

class AlteracaoRegistro {
public:
  enum class Situacao {
    Gravada,     // the changed columns were written
    SemMudanca,  // the record holds what is stored: nothing to write
    Recusada,    // the server refused the update (a value beyond its column ...)
    Excluida,    // the stored row is gone
  };

  static AlteracaoRegistro gravada() { return AlteracaoRegistro(Situacao::Gravada, QString()); }
  static AlteracaoRegistro semMudanca() { return AlteracaoRegistro(Situacao::SemMudanca, QString()); }
  static AlteracaoRegistro recusada(const QString& Motivo) { return AlteracaoRegistro(Situacao::Recusada, Motivo); }
  static AlteracaoRegistro excluida(const QString& Tabela, const QString& Recno);

  Situacao situacao() const { return situacao_; }
  // True when the stored row holds the record now.
  bool Gravou() const { return situacao_ == Situacao::Gravada || situacao_ == Situacao::SemMudanca; }
  // Why nothing was written (empty when it was).
  const QString& Motivo() const { return motivo_; }
  // Raises EDatabaseError with Motivo() when nothing was written, so a posting
  // that holds the write is undone whole.
  void Exige() const;

private:
  AlteracaoRegistro(Situacao s, QString m) : situacao_(s), motivo_(std::move(m)) {}
  Situacao situacao_;
  QString motivo_;
};
