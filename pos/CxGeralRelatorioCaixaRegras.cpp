/*
 * Gives the cash report dialog the fields, mask and starting dates of the report chosen, the next
 * text of the user filter, and the title, right and reason of the release, from the arguments
 * alone.
 */
#include "pos/CxGeralRelatorioCaixaRegras.h"

ArranjoRelatorioCaixa ArranjoDoRelatorio(RelatorioCaixa r, const QString& DataTrabalho) {
  ArranjoRelatorioCaixa a;
  a.Mascara = QStringLiteral("99/99/9999 99:99");
  a.Inicio = DataTrabalho + QStringLiteral(" 00:00");
  a.Fim = DataTrabalho + QStringLiteral(" 23:59");
  // Each case changes just what differs from the struct's defaults and from the whole-day span set
  // above; FechamentoAntigo keeps them all.
  switch (r) {
    case RelatorioCaixa::Fechamento:
      a.Emissao = true;
      break;
    case RelatorioCaixa::FechamentoAntigo:
      break;
    case RelatorioCaixa::Demonstrativo:
      a.Vendas = a.Operador = a.TodosOperadores = false;
      a.DiretoImpressora = true;
      break;
    case RelatorioCaixa::Recebimentos:
    case RelatorioCaixa::Sintetico:
      a.Vendas = a.TodosOperadores = false;
      break;
    case RelatorioCaixa::LeituraX:
      a.Mascara = QStringLiteral("99/99/9999");
      // The mask has no place for a time here, so both ends are the bare work date.
      a.Inicio = a.Fim = DataTrabalho;
      a.Pagamentos = a.Vendas = a.TodosOperadores = false;
      a.MostraCaixa = true;
      break;
  }
  return a;
}

QString InicioSemPagamento(const QDate& Hoje) { return Hoje.addDays(-60).toString(QStringLiteral("dd/MM/yyyy")); }

QString OperadorAoMarcarTodos(bool Marcado, const QString& Atual, const QString& Logado) {
  if (Marcado) return QString();
  // Unticking keeps a name already in the field; an empty field takes the logged user.
  return Atual.isEmpty() ? Logado : Atual;
}

QString TituloLiberacaoRelatorio() { return QStringLiteral("Autorização para Relatório"); }
QString DireitoLiberacaoRelatorio() { return QStringLiteral("RelatorioCaixaTela"); }
QString MotivoLiberacaoRelatorio(const QString& Caixa) {
  return QStringLiteral("Liberação de para emitir relatório de caixa, local caixa [") + Caixa + u']';
}
