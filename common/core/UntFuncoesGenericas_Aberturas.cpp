#include "common/core/UntFuncoesGenericas_Aberturas.h"

namespace {
AberturaEscolheEmpresa& aberturaEmpresa() {
  static AberturaEscolheEmpresa a;
  return a;
}
AberturaEscolhePreco& aberturaPreco() {
  static AberturaEscolhePreco a;
  return a;
}
AberturaLiberacao& aberturaLiberacao() {
  static AberturaLiberacao a;
  return a;
}
}  // namespace

void DefineEscolheEmpresa(AberturaEscolheEmpresa a) { aberturaEmpresa() = std::move(a); }
void DefineEscolhePreco(AberturaEscolhePreco a) { aberturaPreco() = std::move(a); }
void DefineLiberacaoSupervisor(AberturaLiberacao a) { aberturaLiberacao() = std::move(a); }

void EscolheEmpresa(const QString& A, const QString& B, const QString& C, const QString& D, const QString& E,
                    QString& Escolhida) {
  if (aberturaEmpresa()) aberturaEmpresa()(A, B, C, D, E, Escolhida);
}

void EscolhePreco(const QString& Recno, const QString& Tipo) {
  if (aberturaPreco()) aberturaPreco()(Recno, Tipo);
}

bool LiberacaoSupervisor(const QString& Titulo, const QString& Direito, const QString& Mensagem, quint8 Flag, int Cor,
                         double Valor, const QString& Detalhe) {
  return aberturaLiberacao() && aberturaLiberacao()(Titulo, Direito, Mensagem, Flag, Cor, Valor, Detalhe);
}
