#include "finance/gui/BoletoBancario.h"

#include <QApplication>
#include <QDate>
#include <QWindow>
#include <QPointer>
#include <functional>
#include <QHeaderView>

#include "common/KvOcioso.h"
#include "common/UntFuncoesGenericas_Email.h"
#include "common/UntFuncoesImpressao.h"
#include "common/core/UntFuncoesGenericas_Mensagem.h"
#include "common/core/UntFuncoesGenericas_Progresso.h"
#include "db/UntFuncoesSql.h"
#include "finance/BoletoBancarioRegras.h"
#include "finance/CprRecibo.h"
#include "platform/KvAbort.h"
#include "platform/KvBancoQuery.h"
#include "platform/KvSysUtils.h"
#include "platform/KvTimer.h"
#include "platform/gui/KvControles.h"
#include "platform/gui/KvCorGui.h"

namespace {

void avisoBoleto(const QString& Texto) {
  MostraMensagem(Texto, QStringLiteral("Atenção"), QStringLiteral("OK"), 0, clRed, 0, 0);
}

}  // namespace

TBoletoBancario::TBoletoBancario(const SessaoFinanceiro& Sessao, QWidget* owner)
    : TForm(owner, QStringLiteral("BoletoBancario")), sessao_(Sessao) {
  setupUi(this);
  SetBorderStyle(bsSingle);
  SetFormStyle(fsStayOnTop);
  SetPosition(poScreenCenter);
  SaidaBoleto->SetCancel(true);
  TimerSaida = new TTimer(this, 500, false);
  OnShow = [this](QObject* s) { FormShow(s); };
  OnClose = [this](QObject* s, TCloseAction& a) { FormClose(s, a); };
  SigaBoleto->OnClick = [this](QObject* s) { SigaBoletoClick(s); };
  SaidaBoleto->OnClick = [this](QObject* s) { SaidaBoletoClick(s); };
  DefineImpressora->OnClick = [this](QObject* s) { DefineImpressoraClick(s); };
  TimerSaida->OnTimer = [this](QObject*) {
    TimerSaida->SetEnabled(false);
    Close();
  };
  connect(CkBoletoLazer, &QCheckBox::toggled, this, kv::protegido([this](bool) { Check(CkBoletoLazer); }));
  connect(CkLote, &QCheckBox::toggled, this, kv::protegido([this](bool) { Check(CkLote); }));
  connect(DbgRecPag, &QTableWidget::currentCellChanged, this, kv::protegido([this](int Linha, int, int, int) {
            const QTableWidgetItem* i = DbgRecPag->item(Linha, 0);
            DbCliente->setText(i ? i->data(Qt::UserRole).toString() : QString());
          }));
  // The memo lights up while it has the focus, and entering it makes "Siga" ready
  // again after a run.
  kv::Eventos(DbObservacaoBanco)->OnEnter = [this](QObject*) {
    kv::DefineCorControle(DbObservacaoBanco, CorCampoFocado);
    SigaBoleto->setEnabled(true);
  };
  kv::Eventos(DbObservacaoBanco)->OnExit = [this](QObject*) { kv::DefineCorControle(DbObservacaoBanco, clWindow); };
  // Keys and mouse moves here are activity: the idle film waits.
  for (QWidget* w : std::initializer_list<QWidget*>{DbObservacaoBanco, CkBoletoLazer, CkLote}) {
    kv::Eventos(w)->OnKeyPress = [](QObject*, QChar&) { ReiniciaTempoFilme(); };
    kv::Eventos(w)->OnMouseMove = [](QObject*, TShiftState, int, int) { ReiniciaTempoFilme(); };
  }
  kv::DefineCorControle(PnTop, sessao_.CorSolida);
  kv::DefineCorControle(LbBanco, sessao_.CorSolida);
  kv::DefineCorFonteControle(LbBanco, sessao_.CorFonteSolida);
  kv::DefineCorFonteControle(LbTitulo, sessao_.CorFonteSolida);
}

void TBoletoBancario::carregaRelacao() {
  TZQuery z(sessao_.Tmp);
  AbreConsulta(&z, sessao_.Tmp,
               QStringLiteral("select * from ") + sessao_.TabelaMaquina(QStringLiteral("tempboleto")) +
                   QStringLiteral(" order by documento"));
  const QStringList titulos{QStringLiteral("Documento"), QStringLiteral("Emissão"), QStringLiteral("Vencimento"),
                            QStringLiteral("Valor"), QStringLiteral("Conta"), QStringLiteral("Número Boleto")};
  DbgRecPag->setColumnCount(int(titulos.size()));
  DbgRecPag->setHorizontalHeaderLabels(titulos);
  DbgRecPag->setRowCount(0);
  const QDate hoje = DateToQDate(AgoraServidor(sessao_.Rede).Data);
  for (z.First(); !z.Eof(); z.Next()) {
    const int r = DbgRecPag->rowCount();
    DbgRecPag->insertRow(r);
    const QDate vence = DateToQDate(z.FieldByName(QStringLiteral("DataVencimento"))->AsDateTime());
    const QStringList valores{
        z.FieldByName(QStringLiteral("Documento"))->AsString(),
        FormatDateTime(QStringLiteral("dd/mm/yy"), z.FieldByName(QStringLiteral("DataDocumento"))->AsDateTime()),
        FormatDateTime(QStringLiteral("dd/mm/yy"), z.FieldByName(QStringLiteral("DataVencimento"))->AsDateTime()),
        FormatFloat(QStringLiteral("#,##0.00"), z.FieldByName(QStringLiteral("ValorPrevisto"))->AsFloat()),
        z.FieldByName(QStringLiteral("ClienteConta"))->AsString(),
        z.FieldByName(QStringLiteral("NumeroDocumento"))->AsString()};
    for (int c = 0; c < valores.size(); ++c) {
      auto* item = new QTableWidgetItem(valores[c]);
      if (c == 3) item->setTextAlignment(Qt::AlignRight | Qt::AlignVCenter);
      // Overdue in red, still to fall due in green, today's in the grid's colours.
      if (vence.isValid() && vence < hoje) item->setForeground(Qt::red);
      if (vence.isValid() && vence > hoje) item->setForeground(Qt::darkGreen);
      item->setData(Qt::UserRole, z.FieldByName(QStringLiteral("Cliente"))->AsString());
      DbgRecPag->setItem(r, c, item);
    }
  }
  DbgRecPag->horizontalHeader()->setSectionResizeMode(QHeaderView::Stretch);
  if (DbgRecPag->rowCount() > 0) DbgRecPag->setCurrentCell(0, 0);
}

void TBoletoBancario::FormShow(QObject*) {
  const QStringList contas = boletobancario::ContasDaTabelaBoletos(sessao_);
  if (contas.size() > 1) {
    avisoBoleto(boletobancario::MensagemContasDaTabelaBoletos(sessao_.Apelido()));
    TimerSaida->SetEnabled(true);
    return;
  }
  carregaRelacao();
  if (!contas.isEmpty()) {
    const boletobancario::ContaBoleto conta = boletobancario::LeContaBoleto(sessao_.Rede, contas.first());
    LbBanco->setText(conta.NomeBanco);
    TZQuery b(sessao_.Rede);
    if (AbreConsultaParametros(&b, sessao_.Rede, QStringLiteral("select instrucao from banco where descricao=:banco"),
                               {{QStringLiteral("banco"), conta.NomeBanco}})) {
      b.First();
      if (!b.Eof()) DbObservacaoBanco->setPlainText(b.Fields(0)->AsString());
    }
  }
  Pg->setCurrentWidget(PgBoletoEmitir);
  DbObservacaoBanco->setFocus();
}

void TBoletoBancario::FormClose(QObject*, TCloseAction&) {
  // The marks served this issuing.
  EsvaziaMarcasDaEstacao(sessao_);
}

void TBoletoBancario::Check(QObject* Sender) {
  // One of the two at a time.
  if (Sender == CkBoletoLazer && CkBoletoLazer->isChecked()) CkLote->setChecked(false);
  if (Sender == CkLote && CkLote->isChecked()) CkBoletoLazer->setChecked(false);
}

void TBoletoBancario::SigaBoletoClick(QObject*) {
  // One run per click: "Siga" waits until the memo is entered again.
  SigaBoleto->setEnabled(false);
  CkBoletoLazer->setFocus();
  // The current slip's customer (of the slip's company) is the one the e-mail
  // composer offers; a slip has no seller, so none left by an earlier
  // document's print is offered.
  NomeClienteEmail = DbCliente->text();
  NomeVendedorEmail.clear();
  boletobancario::PedidoBoletos pedido;
  pedido.Instrucao = DbObservacaoBanco->toPlainText();
  try {
    if (CkLote->isChecked() && CkLote->isVisible()) {
      pedido.GerarRemessa = true;
      const boletobancario::ResultadoBoletos r = boletobancario::GeraBoletoKv(sessao_, pedido, this);
      avisoBoleto(r.Mensagem);
      if (!r.Arquivo.isEmpty()) Close();
      else DbObservacaoBanco->setFocus();
    } else if (CkBoletoLazer->isChecked()) {
      // The window steps aside while the slips print or show.
      pedido.Visualizar = true;
      SetWindowState(wsMinimized);
      const boletobancario::ResultadoBoletos r = boletobancario::GeraBoletoKv(sessao_, pedido, this);
      // It stays aside while the user reads the slips in the preview the run
      // opened (restored now, the window manager would put it over them), and
      // comes back when that preview closes; at once when the run opened none.
      TForm* previa = previaAberta();
      if (!previa) volta();
      if (!r.Mensagem.isEmpty()) avisoBoleto(r.Mensagem);
      if (previa) voltaAoFechar(previa);
    }
  } catch (const EKvErro& e) {
    SetWindowState(wsNormal);
    avisoBoleto(e.mensagem());
    DbObservacaoBanco->setFocus();
  }
}

TForm* TBoletoBancario::previaAberta() const {
  QWindow* propria = windowHandle();
  if (!propria) return nullptr;
  for (QWidget* w : QApplication::topLevelWidgets()) {
    auto* f = qobject_cast<TForm*>(w);
    if (!f || f == this || !f->isVisible() || !f->windowHandle()) continue;
    if (propria->isAncestorOf(f->windowHandle(), QWindow::IncludeTransients)) return f;
  }
  return nullptr;
}

void TBoletoBancario::volta() {
  SetWindowState(wsNormal);
  PnTop->repaint();
  // The memo in focus makes "Siga" ready for the next run.
  DbObservacaoBanco->setFocus();
}

namespace {
// Runs its action once, when the window it watches hides or goes.
class AoFechar : public QObject {
public:
  AoFechar(QWidget* janela, std::function<void()> acao) : QObject(janela), acao_(std::move(acao)) {
    janela->installEventFilter(this);
  }
  ~AoFechar() override { dispara(); }
  bool eventFilter(QObject*, QEvent* e) override {
    if (e->type() == QEvent::Hide) {
      dispara();
      deleteLater();
    }
    return false;
  }

private:
  void dispara() {
    if (!acao_) return;
    auto a = std::move(acao_);
    acao_ = nullptr;
    a();
  }
  std::function<void()> acao_;
};
}  // namespace

void TBoletoBancario::voltaAoFechar(TForm* previa) {
  previa->BringToFront();
  new AoFechar(previa, [eu = QPointer<TBoletoBancario>(this)] {
    if (!eu || !eu->isVisible()) return;
    eu->volta();
    eu->BringToFront();
  });
}

void TBoletoBancario::SaidaBoletoClick(QObject*) { Close(); }

void TBoletoBancario::DefineImpressoraClick(QObject*) { AbreEscolhaImpressora(); }

void MontaBoletoBancario(const SessaoFinanceiro& Sessao, const QString& Sql, TForm* Formulario) {
  // A remittance a stop left half done is finished (or discarded) first.
  for (const QString& m : boletobancario::ConcluiRemessasPendentes(Sessao)) avisoBoleto(m);
  const boletobancario::SelecaoBoleto sel = boletobancario::ChecaRecebiveisBoleto(Sessao, Sql);
  for (const QString& m : sel.Mensagens) avisoBoleto(m);
  if (!sel.Mensagens.isEmpty()) return;
  // The calling screen stays where it is and owns the issuing window: the window
  // stands over it while the slips are made and issued, and closing it gives the
  // keyboard back to the caller, never to the main form behind (a minimised
  // owner would hide the window it owns).
  struct VoltaChamador {
    TForm* F;
    ~VoltaChamador() {
      if (F) F->BringToFront();
    }
  } volta{Formulario};
  const QString titulo = QStringLiteral("Gerando boletos");
  MostraProgresso(titulo, QStringLiteral("criar"), titulo, -1, int(sel.Recnos.size()));
  try {
    boletobancario::PreencheTabelaBoletos(Sessao, sel, [&](int Feitos, int Total) {
      MostraProgresso(titulo, QStringLiteral("andamento"),
                      QString::number(Feitos) + QStringLiteral(" de ") + QString::number(Total), 1, Total);
    });
  } catch (const EKvErro& e) {
    MostraProgresso(QString(), QStringLiteral("fechar"), QString(), 0, 0);
    avisoBoleto(e.mensagem());
    return;
  }
  MostraProgresso(QString(), QStringLiteral("fechar"), QString(), 0, 0);
  TBoletoBancario janela(Sessao, Formulario);
  janela.CkLote->setVisible(true);
  janela.ShowModal();
}
