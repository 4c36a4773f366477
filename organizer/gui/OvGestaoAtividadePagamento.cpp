// The organizer's page "Pagamento": the activity's receivables, its value posted
// as receivables through the payment terms window and their boletos issued
// through the slip window. Rules: organizer/OrganizadorPagamento.h.
#include <QApplication>
#include <QHeaderView>

#include "app/core/FrmVariaveis.h"
#include "app/core/FrmVariaveis_Configuracao.h"
#include "common/core/Dinheiro.h"
#include "common/core/UntFuncoesGenericas_Mensagem.h"
#include "db/KvConnect.h"
#include "finance/SessaoFinanceiro.h"
#include "finance/gui/BoletoBancario.h"
#include "organizer/OrganizadorPagamento.h"
#include "organizer/OrganizadorSql.h"
#include "organizer/gui/OvGestaoAtividade.h"
#include "platform/KvCor.h"
#include "platform/gui/KvControles.h"
#include "pos/CxSessaoCaixa.h"
#include "pos/gui/Pagar.h"

namespace {
void avisoPagamentoAtividade(const QString& Texto) {
  MostraMensagem(Texto, QStringLiteral("Atenção"), QStringLiteral("ERRO"), 0, clBlack, 0, 0);
}
QString dataRecebivel(const QString& Iso) {
  const QDate d = QDate::fromString(Iso, QStringLiteral("yyyy-MM-dd"));
  return d.isValid() ? d.toString(QStringLiteral("dd/MM/yyyy")) : QString();
}
}  // namespace

void TOrvantaOrganizerGestaoAtividade::instalaPagamento() {
  DbgRecPag->setColumnCount(5);
  DbgRecPag->setHorizontalHeaderLabels({QStringLiteral("Documento"), QStringLiteral("Vencimento"),
                                        QStringLiteral("Valor R$"), QStringLiteral("Pagou"),
                                        QStringLiteral("Valor R$")});
  DbgRecPag->verticalHeader()->hide();
  DbgRecPag->horizontalHeader()->setSectionResizeMode(QHeaderView::Stretch);
  DbgRecPag->horizontalHeader()->setStyleSheet(
      QStringLiteral("QHeaderView::section{background:black;color:silver;font-weight:bold}"));
  connect(BtPagamento, &QAbstractButton::clicked, this, kv::protegido([this](bool) { BtPagamentoClick(BtPagamento); }));
  connect(BtBoleto, &QAbstractButton::clicked, this, kv::protegido([this](bool) { BtBoletoClick(BtBoleto); }));
  connect(PgSub, &QTabWidget::currentChanged, this, kv::protegido([this](int) {
            if (PgSub->currentWidget() == PgRecPag) Debitos();
          }));
}

void TOrvantaOrganizerGestaoAtividade::Debitos() {
  Recebiveis = Atividade.isEmpty()
                   ? QList<RecebivelAtividade>()
                   : RecebiveisAtividade(kvrede::rede(), Atividade.value(QStringLiteral("numero")),
                                         Atividade.value(QStringLiteral("cliente")));
  DbgRecPag->setRowCount(int(Recebiveis.size()));
  for (int r = 0; r < Recebiveis.size(); ++r) {
    const RecebivelAtividade& x = Recebiveis[r];
    const QString textos[] = {x.Documento, dataRecebivel(x.Vencimento), TextoDinheiro(x.ValorPrevisto),
                              dataRecebivel(x.Pagamento),
                              x.Pagamento.isEmpty() ? QString() : TextoDinheiro(x.ValorReal)};
    for (int c = 0; c < 5; ++c) {
      auto* it = new QTableWidgetItem(textos[c]);
      if (c == 2 || c == 4) it->setTextAlignment(Qt::AlignRight | Qt::AlignVCenter);
      DbgRecPag->setItem(r, c, it);
    }
  }
}

void TOrvantaOrganizerGestaoAtividade::BtPagamentoClick(QObject*) {
  if (Atividade.isEmpty()) return;
  Debitos();
  const QString numero = Atividade.value(QStringLiteral("numero"));
  const QString recusa = ChecaPagamentoAtividade(
      Recebiveis, ValorDaAtividade(kvrede::rede(), TabelasDaVisao(Visao).Atividade, numero), ApelidoLogado, numero);
  if (!recusa.isEmpty()) {
    avisoPagamentoAtividade(recusa);
    TreeAtividade->setFocus();
    return;
  }
  AberturaPagar a;
  const QString tabela = TabelasDaVisao(Visao).Atividade;
  // Another workstation may pay the activity while this window is open: the
  // same refusal, on the entries as stored once the activity's row is locked.
  a.RecusaAoLancar = [numero, cliente = Atividade.value(QStringLiteral("cliente")), tabela](TZConnection* Rede) {
    return ChecaPagamentoAtividade(RecebiveisAtividade(Rede, numero, cliente),
                                   ValorDaAtividade(Rede, tabela, numero), ApelidoLogado, numero);
  };
  // The payment's line goes into the activity inside the same posting, on the
  // row it locked: stored with the receivables or not at all.
  a.AoLancar = [numero, cliente = Atividade.value(QStringLiteral("cliente")), tabela](TZConnection* Rede) {
    AnotaPagamentoNoLancamento(Rede, tabela, numero, cliente, ApelidoLogado);
  };
  a.Modo = ModoPagar::Recebimentos;
  // The window's document is the activity's own row, archived or not: its
  // value is the total the window shows, and the posting locks that row first.
  a.Tabela = tabela;
  a.Numero = numero;
  a.Empresa = Atividade.value(QStringLiteral("empresa"));
  // The receivables go under the paying user's own sector when he has one.
  a.EmpresaLancamento = EmpresaDoPagamento(SetorDoUsuario(kvrede::rede(), ApelidoLogado), a.Empresa);
  a.Sessao = SessaoCaixaDoPrograma();
  a.Maquina = a.Sessao.Maquina;
  a.Emissao = agoraServidor().date();
  a.Vendedor = Atividade.value(QStringLiteral("atendente"));
  a.Parte = Atividade.value(QStringLiteral("cliente"));
  a.Paginas = QStringLiteral("Pre");
  a.Conta = VendaContaCliente;
  TPagamentoVenda janela;
  // The account of sales, fixed; no down payment.
  janela.CbConta->setEnabled(false);
  for (QWidget* w : {static_cast<QWidget*>(janela.DataEntrada), static_cast<QWidget*>(janela.Entrada)}) {
    w->setEnabled(false);
    w->setFocusPolicy(Qt::NoFocus);
  }
  janela.EnviarParaContas->setText(QStringLiteral("F8 - Distribua os Valores acima para Contas a Receber / Recebidas"));
  const bool lancou = janela.PagamentoMostrar(a);
  Debitos();
  if (lancou) {
    Atividade = CarregaAtividadeOrganizador(kvrede::rede(), TabelasDaVisao(Visao).Atividade, numero);
    mostraAtividade();
  }
}

void TOrvantaOrganizerGestaoAtividade::BtBoletoClick(QObject*) {
  if (Atividade.isEmpty()) return;
  Debitos();
  const SessaoFinanceiro s = SessaoFinanceiroDoPrograma(SessaoDoPrograma());
  // The window comes back as it was also when the slips are refused (an
  // account gone, a receivable another workstation moved to another account).
  struct VoltaEstado {
    TOrvantaOrganizerGestaoAtividade* F;
    TWindowState Antes;
    ~VoltaEstado() { F->SetWindowState(Antes == wsMinimized ? wsMaximized : Antes); }
  };
  {
    const VoltaEstado volta{this, WindowState()};
    SetWindowState(wsMinimized);
    const BoletosAtividade b = PreencheBoletosAtividade(s, Recebiveis, Atividade.value(QStringLiteral("cliente")));
    for (const QString& a : b.Avisos) avisoPagamentoAtividade(a);
    TBoletoBancario janela(s, this);
    janela.CkLote->hide();
    janela.ShowModal();
  }
  Debitos();
  DbgRecPag->setFocus();
}
