#pragma once
// Rules of the cash report dialog (TCaixaGeralRelatorio): which fields each
// report shows and the dates it starts with, the user filter, the release's
// reason.
#include <QDate>
#include <QString>

#include "pos/CxRelatorioCaixa.h"

// The reports of the dialog, in the order of its radio buttons.
enum class RelatorioCaixa { Fechamento, Demonstrativo, Recebimentos, Sintetico, LeituraX, FechamentoAntigo };

// What entering a report's radio button sets up.
struct ArranjoRelatorioCaixa {
  QString Mascara;              // of both dates
  QString Inicio, Fim;          // their texts
  bool Pagamentos = true;       // payments, production orders, unpaid documents, summary and the unpaid start
  bool Emissao = false;         // "Período de emissão das vendas"
  bool Vendas = true;           // sales, items and service orders
  bool Operador = true;         // the user field and its label
  bool TodosOperadores = true;  // "Todos os usuários"
  bool DiretoImpressora = false;
  bool MostraCaixa = false;  // the till field is shown (the other reports leave it as it is)
};
ArranjoRelatorioCaixa ArranjoDoRelatorio(RelatorioCaixa Relatorio, const QString& DataTrabalho);

// The start of the unpaid search: 60 days before the server's date, dd/mm/yyyy.
QString InicioSemPagamento(const QDate& Hoje);

// The user field after "Todos os usuários" is ticked (empty) or unticked (the
// logged user when the field is empty).
QString OperadorAoMarcarTodos(bool Marcado, const QString& Atual, const QString& Logado);

// The release asked before the window shows, from a supervisor too.
QString TituloLiberacaoRelatorio();
QString DireitoLiberacaoRelatorio();
QString MotivoLiberacaoRelatorio(const QString& Caixa);
