#include "pos/gui/CxGeralPagamento.h"

#include <QComboBox>
#include <QLineEdit>
#include <utility>

#include "app/core/FrmVariaveis.h"
#include "app/core/FrmVariaveis_Configuracao.h"
#include "app/core/FrmVariaveis_Recibos.h"
#include "app/core/FrmVariaveis_Venda.h"
#include "common/UntFuncoesGenericas_Financeiro.h"
#include "common/core/Dinheiro.h"
#include "common/core/NumeroDigitado.h"
#include "common/core/UntFuncoesGenericas.h"
#include "common/gui/Calculo.h"
#include "common/gui/UntFuncoesGenericasForm.h"
#include "db/UntFuncoesSql.h"
#include "platform/KvAbort.h"
#include "platform/KvBancoErro.h"
#include "platform/KvSysUtils.h"
#include "platform/KvTeclas.h"
#include "platform/KvTimer.h"
#include "platform/gui/KvControles.h"
#include "platform/gui/KvCorGui.h"
#include "platform/gui/KvTextoInteiro.h"
#include "pos/CxCaixaCapturaRegras.h"
#include "pos/CxCaixaPagamento.h"
#include "pos/CxGeralPagamentoLancamento.h"
#include "pos/CxSessaoCaixa.h"
#include "pos/gui/CxGeralPagamentoOrcamentoTela.h"
#include "pos/gui/GrTroco.h"
#include "stock/UntFuncoesEstoque.h"
#include "tables/gui/UntFuncoesTabelas.h"

namespace {
QString duas(double v) { return FloatToStrF(v, TFloatFormat::ffNumber, 10, 2); }
// The amount of a money field as typed (empty or invalid: 0, which the check on
// leaving the field has already refused).
// Amounts up to what the till holds, at the cent; a negative one is read (and
// then refused by its own message).
const LimitesNumero LimitesDinheiro{2, TotalMaximoCaixa, true};
double digitado(const QLineEdit* e) {
  if (e->text().trimmed().isEmpty()) return 0;
  const NumeroDigitado n = LeNumeroDigitado(e->text(), LimitesDinheiro);
  return n.Valido ? n.Valor : 0;
}
// A count of the payment (instalments, days): whole, never negative.
const LimitesNumero LimitesContagem{0, 9999, false};
NumeroDigitado contagemPagamento(const QLineEdit* e) {
  return e->text().trimmed().isEmpty() ? NumeroDigitado{true, 0, QString()}
                                       : LeNumeroDigitado(e->text(), LimitesContagem);
}
int contagem(const QLineEdit* e) {
  const NumeroDigitado n = contagemPagamento(e);
  return n.Valido ? int(n.Valor) : 0;
}
// A percentage of discount: negative ones are read to be refused by their own
// message, those above 100 by the discount's.
const LimitesNumero LimitesPercentual{2, 999999, true};
// The activity log's entry of the instalments built.
const QString logParcelas = QStringLiteral("pet pagamento pagar tmp fim");
const QString logParcelasDetalhe = QStringLiteral("x3p");
}  // namespace

TCxPagamento::TCxPagamento(QWidget* owner) : TForm(owner, QStringLiteral("CxPagamento")) {
  setupUi(this);
  setAttribute(Qt::WA_DeleteOnClose);
  SetBorderStyle(bsDialog);
  SetFormStyle(fsStayOnTop);
  SetPosition(poScreenCenter);
  QList<QWidget*> campos{DbDesconto,
                         DescontoPercentual,
                         Valor1,
                         Valor2,
                         Valor3,
                         Valor4,
                         Contagem2,
                         Contagem3,
                         Contagem4,
                         Parcelas2,
                         Parcelas3,
                         Parcelas4,
                         Banco,
                         Agencia,
                         Doc,
                         NumeroCartao,
                         ObservacaoCupom,
                         P1,
                         P2,
                         P3,
                         P4,
                         P5,
                         P6,
                         P7,
                         P8,
                         P9,
                         P10};
  for (QWidget* e : campos) {
    kv::Eventos(e)->OnEnter = [this](QObject* s) { PagamentoCorEntrada(s); };
    kv::Eventos(e)->OnExit = [this](QObject* s) { PagamentoCorSaida(s); };
    kv::Eventos(e)->OnKeyPress = [this](QObject* s, QChar& k) { PagamentoKeyPress(s, k); };
    kv::Eventos(e)->OnKeyDown = [this](QObject* s, int& k, TShiftState sh) { PagamentoKeyDown(s, k, sh); };
  }
  for (QComboBox* c : {Forma2, Forma3, Forma4}) {
    kv::Eventos(c)->OnEnter = [this](QObject*) { ExecutarPagamentoNormal->setEnabled(true); };
    kv::Eventos(c)->OnExit = [this](QObject* s) { PagamentoCorSaida(s); };
    kv::Eventos(c)->OnKeyPress = [this](QObject* s, QChar& k) { PagamentoKeyPress(s, k); };
    kv::Eventos(c)->OnKeyDown = [this](QObject* s, int& k, TShiftState sh) { PagamentoKeyDown(s, k, sh); };
  }
  kv::Eventos(ExecutarPagamentoNormal)->OnClick = [this](QObject* s) { ExecutarPagamentoNormalClick(s); };
  kv::Eventos(NewSaida)->OnClick = [this](QObject* s) { SaidaFormaClick(s); };
  kv::Eventos(NewLimpa)->OnClick = [this](QObject* s) { NewLimpaClick(s); };
  kv::Eventos(BtPrevia)->OnClick = [this](QObject* s) { SigaPreviaCaixaClick(s); };
  kv::Eventos(NewCalculadora)->OnClick = [this](QObject* s) { MaquinaClick(s); };
  kv::Eventos(BtEmitirOrcamento)->OnClick = [this](QObject* s) { BtEmitirOrcamentoClick(s); };
  kv::Eventos(ObservacaoCupom)->OnChange = [this](QObject*) { ObservacaoDigitada = ObservacaoCupom->text(); };
  OnClose = [this](QObject* s, TCloseAction&) { FormClose(s); };
  AjustaResolucao(this);
  // The amounts are shown whole, however large.
  for (QWidget* w : {static_cast<QWidget*>(ValorTotal), static_cast<QWidget*>(PnFidelidade),
                     static_cast<QWidget*>(DbDesconto), static_cast<QWidget*>(Valor1), static_cast<QWidget*>(Valor2),
                     static_cast<QWidget*>(Valor3), static_cast<QWidget*>(Valor4)})
    kv::MantemInteiro(w);
  kv::Eventos(ImForma)->OnClick = [this](QObject* s) { ImFormaClick(s); };
  ImForma->setCursor(Qt::PointingHandCursor);
}

void TCxPagamento::Executar(TVendaEmCurso& Venda, const ArgumentosPagamento& Argumentos, DesfechoPagamento& Desfecho) {
  desfecho_ = &Desfecho;
  venda_ = &Venda;
  Args = Argumentos;
  Args.Cliente = Args.Cliente.trimmed();
  Args.Vendedor = Args.Vendedor.trimmed();
  // The labels take the look of the session the payment is made in.
  for (QLabel* l : {LbP1,
                    LbP2,
                    LbP3,
                    LbP4,
                    LbP5,
                    LbP6,
                    LbP7,
                    LbP8,
                    LbP9,
                    LbP10,
                    LbPagamentoDesconto,
                    LbPagamentoDescontoPercentual,
                    LbDesconto,
                    LbBanco,
                    LbAgencia,
                    LbCheque,
                    LbCartao,
                    LbValor,
                    PnFormaBalcao,
                    PnFidelidade,
                    LbForma,
                    LbData,
                    LbParcela}) {
    kv::DefineCorControle(l, Args.Sessao.Aparencia.Cor);
    kv::DefineCorFonteControle(l, Args.Sessao.Aparencia.CorFonte);
  }
  LbPagamentoDesconto->setText(QStringLiteral("  Desconto em ") + Args.Sessao.Config.SimboloMoeda);
  LbValor->setText(QStringLiteral("Valor ") + Args.Sessao.Config.SimboloMoeda);
  // The forms the session's company offers.
  const QStringList formas = ListaFormas(Args.Sessao);
  for (QComboBox* c : {Forma2, Forma3, Forma4}) c->addItems(formas);
  ValorLiquido = Args.Total;
  if (LimpaVendaJaGravada(Args.Sessao, Venda)) {
    Close();
    return;
  }
  NewCalculadora->setEnabled(Args.CalculadoraVisivel);
  const bool orcamento = Args.CaixaEmitirOrcamento && Args.Captura != CapturaVenda::OrdemServico &&
                         !Args.NumeroPainel.startsWith(QLatin1String("OP"));
  BtEmitirOrcamento->setVisible(orcamento);
  PnFormaObs->setVisible(Args.Delivery);
  if (Args.Delivery) LbObservacao->setText(QStringLiteral("Referência:"));
  try {
    ComoPagarProdutos();
  } catch (const EAbort&) {
  }
  if (MostrarJanela) ShowModal();
  else if (isVisible() || !testAttribute(Qt::WA_DeleteOnClose)) Close();
  else deleteLater();
}

void TCxPagamento::totaliza() {
  const TotaisVenda t = SomaPagamento(Args.Sessao);
  TotalVenda = t.Total;
  CreditoTroca = t.Troca;
  venda_->CreditoTroca = t.Troca;
  ValorLiquido = TotalVenda - CreditoTroca;
  descontoConcedido_ =
      TotalVenda + t.DescontoItens > 0
          ? ArredondaDuasCasas(double(t.DescontoItens) * 100 / double(TotalVenda + t.DescontoItens))
          : 0;
  DescontoConcedido->setText(duas(descontoConcedido_));
  ValorTotal->setText(QStringLiteral("Total ") + Args.Sessao.Config.SimboloMoeda + u' ' + TextoDinheiro(ValorLiquido));
}

void TCxPagamento::ComoPagarProdutos() {
  for (QWidget* w : {static_cast<QWidget*>(LbPagamentoDesconto), static_cast<QWidget*>(DbDesconto),
                     static_cast<QWidget*>(LbPagamentoDescontoPercentual), static_cast<QWidget*>(DescontoPercentual)})
    w->setVisible(Args.CaixaDescontoTotalVisivel);
  totaliza();
  ValoresPagamento v = LeValoresCabecalho(Args.Sessao);
  // A captured sale keeps the discount it came with unless the network lets
  // the till change it.
  descontoFixo_ = !v.TipoVenda.isEmpty() && !Args.Sessao.Config.caixacapturaalteradesconto;
  pagamentoBalcao_ = PerguntaPagamentoBalcao(v.TipoVenda, Args.Sessao.SistemaAtivo);
  // The payment split came with a captured counter note (a quotation's "OR" number is none).
  const bool balcao = TemNotaBalcao(Args);
  const bool retomado = PagamentoRetomado(v, TotalVenda - v.Desconto - CreditoTroca);
  if (!balcao && !retomado) v.Pagamento[1] = ArredondaDinheiro(TotalVenda - v.Desconto - CreditoTroca);
  ObservacaoCupom->clear();
  ObservaBalcao->clear();
  const QString hoje = AgoraServidor(Args.Sessao.Rede).DataTexto;
  referenciaLida_ = Args.Delivery ? ReferenciaCliente(Args.Sessao, Args.Cliente) : QString();
  if (Args.Delivery) ObservacaoCupom->setText(referenciaLida_);
  for (int k = 2; k <= 4; ++k) {
    v.Parcelas[k] = qMax(1, v.Parcelas[k]);
    if (v.Contagem[k].isEmpty()) v.Contagem[k] = hoje;
  }
  PnFidelidade->setText(QStringLiteral("   Saldo bônus cartão Fidelidade = R$ ") +
                        TextoDinheiro(SaldoBonusFidelidade(Args.Sessao.Rede, Args.Cliente)));
  if (Args.Captura != CapturaVenda::OrdemServico) PnMemoBalcao->clear();
  // The counter's observation holds the envelope number the completion checks,
  // and its payment text is what the customer agreed at the counter: both shown
  // whatever form the customer usually pays with.
  ObservaBalcao->setText(v.ObservacaoBalcao);
  if (!v.PagamentoBalcao.isEmpty()) PnMemoBalcao->setPlainText(v.PagamentoBalcao);
  if (!Args.FormaPagamentoCliente.isEmpty() && !retomado) {
    // A negative amount due is a change voucher: it stays in cash, the voucher's
    // movement, whatever form the customer usually pays with.
    if (Args.FormaPagamentoCliente.toUpper() != u"DINHEIRO" && !(TotalVenda - CreditoTroca < 0)) {
      v.Pagamento[1] = 0;
      v.Pagamento[2] = TotalVenda - CreditoTroca;
      v.Forma[2] = MaiusculoSemAspas(Args.FormaPagamentoCliente);
    } else {
      v.Pagamento[1] = TotalVenda - CreditoTroca;
    }
  } else {
    v.Forma[2] = PrimeiroPreenchido(v.Forma[2], Args.Sessao.Config.CaixaForma2);
    v.Forma[3] = PrimeiroPreenchido(v.Forma[3], Args.Sessao.Config.CaixaForma3);
    v.Forma[4] = PrimeiroPreenchido(v.Forma[4], Args.Sessao.Config.CaixaForma4);
  }
  mostraValores(v);
  GravaValoresCabecalho(Args.Sessao, leTela());
  DescontoPercentual->setText(QStringLiteral("0,00"));
  const Currency r = ArredondaDinheiro(TotalVenda - CreditoTroca);
  if ((r == 0 && CreditoTroca != 0) || TotalVenda < 0 || (r < 0 && CreditoTroca != 0)) {
    const bool troca = r == 0 || TotalVenda < 0;
    const QString pergunta =
        troca ? QStringLiteral(", confirma geração de troca ?") : QStringLiteral(", confirma geração do vale troco ?");
    MostrarJanela = false;
    if (MostraMensagem(Args.Sessao.Apelido() + pergunta, QStringLiteral("Responda-me"), QStringLiteral("?"), 0,
                       clYellow, 0, 0) == u"SIM")
      ExecutarPagamentoNormalClick(ExecutarPagamentoNormal);
    return;
  }
  if (Args.Captura == CapturaVenda::OrdemServico || Args.NumeroPainel.startsWith(QLatin1String("OP"))) {
    DescontoConcedido->setEnabled(false);
    DbDesconto->setEnabled(false);
    DescontoPercentual->setEnabled(false);
  }
  if (descontoFixo_) {
    DbDesconto->setEnabled(false);
    DescontoPercentual->setEnabled(false);
  }
  (DbDesconto->isVisible() && DbDesconto->isEnabled() ? static_cast<QWidget*>(DbDesconto) : Valor1)->setFocus();
}

ValoresPagamento TCxPagamento::leTela() const {
  ValoresPagamento v;
  const QLineEdit* valores[] = {nullptr, Valor1, Valor2, Valor3, Valor4};
  for (int k = 1; k <= 4; ++k) v.Pagamento[k] = ArredondaDinheiro(digitado(valores[k]));
  v.Desconto = digitado(DbDesconto);
  const QComboBox* formas[] = {nullptr, nullptr, Forma2, Forma3, Forma4};
  const QLineEdit* datas[] = {nullptr, nullptr, Contagem2, Contagem3, Contagem4};
  const QLineEdit* parcelas[] = {nullptr, nullptr, Parcelas2, Parcelas3, Parcelas4};
  for (int k = 2; k <= 4; ++k) {
    v.Forma[k] = formas[k]->currentText();
    // Read as shown: text() drops the mask's blanks, and "5_/01/2027" became the 5th.
    v.Contagem[k] = DataDigitadaNoCampo(datas[k]);
    v.Parcelas[k] = contagem(parcelas[k]);
  }
  const QLineEdit* p[] = {nullptr, P1, P2, P3, P4, P5, P6, P7, P8, P9, P10};
  for (int i = 1; i <= 10; ++i) v.P[i] = contagem(p[i]);
  v.DiasVisiveis = !P1->isHidden();
  v.Doc = Doc->text();
  v.Banco = Banco->text();
  v.Agencia = Agencia->text();
  v.NumeroCartao = NumeroCartao->text();
  return v;
}

void TCxPagamento::mostraValores(const ValoresPagamento& v) {
  QLineEdit* valores[] = {nullptr, Valor1, Valor2, Valor3, Valor4};
  for (int k = 1; k <= 4; ++k) valores[k]->setText(mostrados_[valores[k]] = TextoDinheiro(v.Pagamento[k]));
  DbDesconto->setText(mostrados_[DbDesconto] = TextoDinheiro(v.Desconto));
  QComboBox* formas[] = {nullptr, nullptr, Forma2, Forma3, Forma4};
  QLineEdit* datas[] = {nullptr, nullptr, Contagem2, Contagem3, Contagem4};
  QLineEdit* parcelas[] = {nullptr, nullptr, Parcelas2, Parcelas3, Parcelas4};
  for (int k = 2; k <= 4; ++k) {
    const int i = formas[k]->findText(v.Forma[k]);
    formas[k]->setCurrentIndex(i >= 0 ? i : 0);
    datas[k]->setText(v.Contagem[k]);
    parcelas[k]->setText(QString::number(v.Parcelas[k]));
  }
  const bool dias = MostraDias(leTela(), Args.FormasDias);
  QLineEdit* p[] = {nullptr, P1, P2, P3, P4, P5, P6, P7, P8, P9, P10};
  QLabel* lp[] = {nullptr, LbP1, LbP2, LbP3, LbP4, LbP5, LbP6, LbP7, LbP8, LbP9, LbP10};
  for (int i = 1; i <= 10; ++i) {
    p[i]->setVisible(dias);
    lp[i]->setVisible(dias);
  }
}

QWidget* TCxPagamento::campo(CampoPagamento c) {
  switch (c) {
    case CampoPagamento::Valor1:
      return Valor1;
    case CampoPagamento::Valor2:
      return Valor2;
    case CampoPagamento::DbDesconto:
      return DbDesconto;
    case CampoPagamento::DescontoPercentual:
      return DescontoPercentual;
    case CampoPagamento::Forma2:
      return Forma2;
    case CampoPagamento::Forma3:
      return Forma3;
    case CampoPagamento::Forma4:
      return Forma4;
    case CampoPagamento::Contagem2:
      return Contagem2;
    case CampoPagamento::Contagem3:
      return Contagem3;
    case CampoPagamento::Contagem4:
      return Contagem4;
    case CampoPagamento::Parcelas2:
      return Parcelas2;
    case CampoPagamento::Parcelas3:
      return Parcelas3;
    case CampoPagamento::Parcelas4:
      return Parcelas4;
    case CampoPagamento::P1:
      return P1;
    case CampoPagamento::ObservaBalcao:
      return ObservaBalcao;
    case CampoPagamento::ObservacaoCupom:
      return ObservacaoCupom;
    case CampoPagamento::Nenhum:
      break;
  }
  return Valor1;
}

void TCxPagamento::gravaCabecalhoPendente() {
  if (!cabecalhoPendente_) return;
  const ValoresPagamento v = *cabecalhoPendente_;
  cabecalhoPendente_.reset();
  GravaValoresCabecalho(Args.Sessao, v);
}

void TCxPagamento::recusa(const RecusaPagamento& r) {
  // A refused F2 leaves the header row with what was typed, as every refusal does.
  gravaCabecalhoPendente();
  ExecutarPagamentoNormal->setEnabled(true);
  if (!r.Texto.isEmpty()) MostraMensagem(r.Texto, r.Titulo, r.Tipo, 0, clRed, 0, 0, campo(r.Campo));
  FocaCampo(campo(r.Campo), QStringLiteral("S"));
}

QLineEdit* TCxPagamento::campoDinheiro(QObject* Sender) const {
  for (QLineEdit* e : {Valor1, Valor2, Valor3, Valor4, DbDesconto})
    if (Sender == e) return e;
  return nullptr;
}

QString TCxPagamento::legenda(const QLineEdit* Campo) const {
  if (Campo == Valor1) return Forma1->text().trimmed();
  if (Campo == DbDesconto) return LbPagamentoDesconto->text().trimmed();
  const int k = Campo == Valor2 ? 2 : Campo == Valor3 ? 3 : 4;
  const QString forma = (k == 2 ? Forma2 : k == 3 ? Forma3 : Forma4)->currentText();
  return LbValor->text().trimmed() + u' ' + (forma.isEmpty() ? QString::number(k) : forma);
}

bool TCxPagamento::confereDigitado(QLineEdit* Campo) {
  if (Campo->text().trimmed().isEmpty()) return true;
  const NumeroDigitado n = LeNumeroDigitado(Campo->text(), LimitesDinheiro);
  if (n.Valido) return true;
  // The field goes back to what it showed before the message takes the focus.
  Campo->setText(mostrados_.value(Campo, QStringLiteral("0,00")));
  MostraMensagem(TextoNumeroRecusado(Args.Sessao.Apelido(), legenda(Campo), n), QStringLiteral("Atenção"),
                 QStringLiteral("OK"), 0, clRed, 0, 0, Campo);
  Campo->setFocus();
  Campo->selectAll();
  return false;
}

bool TCxPagamento::confereContagens() {
  const std::pair<QLineEdit*, QString> campos[] = {
      {Parcelas2, QStringLiteral("1")}, {Parcelas3, QStringLiteral("1")}, {Parcelas4, QStringLiteral("1")},
      {P1, QStringLiteral("0")},        {P2, QStringLiteral("0")},        {P3, QStringLiteral("0")},
      {P4, QStringLiteral("0")},        {P5, QStringLiteral("0")},        {P6, QStringLiteral("0")},
      {P7, QStringLiteral("0")},        {P8, QStringLiteral("0")},        {P9, QStringLiteral("0")},
      {P10, QStringLiteral("0")}};
  for (const auto& [campo, volta] : campos) {
    const NumeroDigitado n = contagemPagamento(campo);
    if (n.Valido) continue;
    const QLabel* rotulo = campo == Parcelas2 || campo == Parcelas3 || campo == Parcelas4
                               ? LbParcela
                               : findChild<QLabel*>(QStringLiteral("Lb") + campo->objectName());
    campo->setText(volta);
    MostraMensagem(TextoNumeroRecusado(Args.Sessao.Apelido(), rotulo ? rotulo->text().trimmed() : campo->objectName(), n),
                   QStringLiteral("Atenção"), QStringLiteral("OK"), 0, clRed, 0, 0, campo);
    campo->setFocus();
    campo->selectAll();
    return false;
  }
  return true;
}

bool TCxPagamento::confereValor(QLineEdit* Campo) {
  if (!confereDigitado(Campo)) return false;
  if (digitado(Campo) >= 0) return true;
  Campo->setText(mostrados_.value(Campo, QStringLiteral("0,00")));
  MostraMensagem(Args.Sessao.Apelido() + QStringLiteral(", não são permitidos valores negativos !!!"),
                 QStringLiteral("Alerta"), QStringLiteral("ERRO"), 0, clRed, 0, 0, Campo);
  Campo->setFocus();
  Campo->selectAll();
  return false;
}

bool TCxPagamento::confirmaMudancaBalcao(QLineEdit* Campo) {
  if (!pagamentoBalcao_) return true;
  const QString antes = mostrados_.value(Campo, QStringLiteral("0,00"));
  if (digitado(Campo) == LeNumeroDigitado(antes, LimitesDinheiro).Valor) return true;
  if (MostraMensagem(TextoPerguntaPagamentoBalcao(), QStringLiteral("Atenção !!!"), QStringLiteral("?"), 0, clYellow,
                     0, 0) != u"SIM") {
    Campo->setText(antes);
    return false;
  }
  LiberaPagamentoBalcao(Args.Sessao);
  pagamentoBalcao_ = false;
  return true;
}

void TCxPagamento::ExecutarPagamentoNormalClick(QObject*) {
  cabecalhoPendente_.reset();
  // A change voucher posted without the screen carries the cash the program
  // set, the voucher taken off: a negative there was typed by no one.
  const bool semTela = !MostrarJanela;
  for (QLineEdit* e : {Valor1, Valor2, Valor3, Valor4, DbDesconto})
    if (!(semTela && e == Valor1 ? confereDigitado(e) : confereValor(e)) || !confirmaMudancaBalcao(e)) return;
  if (!confereContagens()) return;
  ExecutarPagamentoNormal->setEnabled(false);
  ValoresPagamento v = leTela();
  if (v.Desconto > 0) {
    // A discount typed and never left (F2 clicked takes no focus) goes through
    // its limit and is spread over the items before the checks; the screen then
    // shows none, so nothing after this takes it off the sale a second time.
    rateiaDesconto(v.Desconto);
    v.Desconto = 0;
  }
  // The header row takes these values with the sale, inside its posting; only
  // a refusal or a card payment at the end of the sale writes them first.
  cabecalhoPendente_ = v;
  Currency credito = CreditoTroca;
  if (RecusaPagamento r = ConferePagamento(*venda_, v, Args, TotalVenda, credito, ObservaBalcao->text()); r.Recusou())
    recusa(r);
  CreditoTroca = credito;
  venda_->ObservacaoVenda = ObservacaoCupom->text();
  if (Args.Delivery)
    if (const RecusaPagamento r =
            GravaReferenciaCliente(Args.Sessao, Args.Cliente, referenciaLida_, venda_->ObservacaoVenda);
        r.Recusou())
      recusa(r);
  PnMemoBalcao->clear();
  // The instalments go to the posting as they were made; the detailed payment
  // window works on the workstation's table.
  const bool detalhado = CkPagamentoDetalhado->isChecked();
  QList<Parcela> parcelas;
  if (TotalVenda - CreditoTroca > 0) {
    if (const RecusaPagamento r = ConfereTroco(Args.Sessao, TrocoDoPagamento(v, TotalVenda, CreditoTroca)); r.Recusou())
      recusa(r);
    parcelas = PagarAVistaClick(detalhado, false);
  }
  // A card paid at the end of the sale needs its number first (and a service
  // order paid here keeps the number drawn for it); otherwise a new number is
  // drawn by the posting, so that it is spent only on a stored sale.
  const ConfiguracaoCaixa& cfg = Args.Sessao.Config;
  const bool tefNoFim = !cfg.TipoTef.isEmpty() && (cfg.emitirnfcefinalvenda || cfg.emitircfesatfinalvenda);
  const bool antes = tefNoFim || Args.Captura == CapturaVenda::OrdemServico;
  const QString numero = antes ? NumeroDaVenda(Args) : NumeroDoPainelVenda(Args);
  if (antes && numero.isEmpty()) recusa({});
  venda_->NumeroVenda = numero;
  // The card's window reads the forms and amounts from the header row.
  if (tefNoFim) gravaCabecalhoPendente();
  // The cards approved before the posting, cancelled when the sale is then not
  // stored: a customer is never charged for a sale the till refused.
  // With nothing due (the goods given back pay the whole sale) no card is
  // charged: an amount the header still holds on a card form from before the
  // goods were given back is no payment of this sale.
  DesfazPagamentoTef desfazCartoes;
  const double devidoCartao = qMax(0.0, double(TotalVenda - v.Desconto - CreditoTroca));
  if (tefNoFim && devidoCartao > 0 &&
      !EfetuarPagamentoTef(Args.Sessao, numero, QStringLiteral("CAIXA"), QString(), devidoCartao, this,
                           &desfazCartoes)) {
    RecusaPagamento r;
    r.Texto = Args.Sessao.Apelido() +
              QStringLiteral(", não foi finalizada a transação com cartão de forma adequada verifique!");
    r.Titulo = QStringLiteral("Operação Abortada");
    r.Campo = CampoPagamento::Valor1;
    recusa(r);
  }
  DadosFinalizacao d;
  d.Numero = numero;
  d.SorteiaNumero = numero.isEmpty();
  d.Args = Args;
  d.Valores = v;
  d.Troco = ValorTroco;
  d.ObservacaoCupom = ObservacaoCupom->text();
  d.ObservacaoDigitada = ObservacaoDigitada;
  d.Envelope = ObservaBalcao->text().trimmed();
  d.Detalhado = detalhado;
  if (!detalhado) d.Parcelas = parcelas;
  d.GravaValoresCabecalho = true;
  if (TotalVenda - CreditoTroca > 0) {
    d.LogOperacao = logParcelas;
    d.LogDetalhe = logParcelasDetalhe;
  }
  if (d.Detalhado)
    d.PagamentoDetalhado = [this](const QString& n) {
      return PagamentoDetalhadoCaixa(Args.Sessao, n, Args.Cliente, Args.Vendedor);
    };
  const auto desfazCartoesAprovados = [&](const QString& Texto) {
    if (!desfazCartoes) return;
    const DesfazPagamentoTef desfaz = std::exchange(desfazCartoes, {});
    if (desfaz()) MostraMensagem(Texto, QStringLiteral("Atenção"), QStringLiteral("OK"), 0, clRed, 0, 0);
  };
  const auto desfazSeNadaGravado = [&] {
    if (d.AlgoGravado) return;
    desfazCartoesAprovados(Args.Sessao.Apelido() +
                           QStringLiteral(", a venda não foi gravada: o pagamento com cartão foi cancelado !!!"));
  };
  try {
    if (!FinalizarPagamento(*venda_, d)) {
      desfazSeNadaGravado();
      gravaCabecalhoPendente();
      FocaCampo(Forma2, QStringLiteral("S"));
    }
  } catch (const EDatabaseError& e) {
    desfazSeNadaGravado();
    // Nothing of the sale was stored, its header values and log entry neither:
    // the work tables keep the sale for another try, the screen what was typed.
    cabecalhoPendente_.reset();
    RecusaPagamento r;
    r.Texto =
        Args.Sessao.Apelido() + QStringLiteral(", a venda não foi gravada, tente novamente !!! (") + e.Message() + u')';
    r.Campo = CampoPagamento::Valor1;
    recusa(r);
  } catch (const EAbort&) {
    // A refusal the posting told (the loyalty bonus spent meanwhile): the
    // header row keeps what was typed, as after every refusal.
    desfazSeNadaGravado();
    gravaCabecalhoPendente();
    throw;
  } catch (...) {
    desfazSeNadaGravado();
    throw;
  }
  // Ended without its terms (the document reversed, or paid at another till):
  // nothing was received here, so the cards approved for it are cancelled.
  if (d.SemPrazos)
    desfazCartoesAprovados(Args.Sessao.Apelido() + QStringLiteral(", o documento [") + d.Numero +
                           QStringLiteral("] não foi pago neste caixa: o pagamento com cartão foi cancelado !!!"));
  cabecalhoPendente_.reset();
  pago_ = true;
  if (desfecho_) *desfecho_ = DesfechoPagamento{true, numero.isEmpty() ? d.Numero : numero, d.SemPrazos};
  venda_->LimpaCaptura();
  Close();
}

void TCxPagamento::rateiaDesconto(Currency Desconto) {
  // The discount a captured sale came with was granted where it was captured.
  const RecusaPagamento r =
      descontoFixo_ ? RecusaPagamento{}
                    : ConfereDesconto(Args.Sessao, Desconto, ValorLiquido, descontoConcedido_, TotalVenda, Args.Cliente,
                                      QStringLiteral("Total ") + Args.Sessao.Config.SimboloMoeda + u' ' +
                                          TextoDinheiro(ValorLiquido));
  if (r.Recusou()) {
    if (r.Texto.isEmpty()) {
      DbDesconto->setText(QStringLiteral("0,00"));
      DescontoPercentual->setText(QStringLiteral("0,00"));
    }
    recusa(r);
  }
  RateiaDescontoCabecalho(Args.Sessao, Desconto);
  totaliza();
  DbDesconto->setText(mostrados_[DbDesconto] = TextoDinheiro(0));
  DescontoPercentual->setText(QStringLiteral("0,00"));
}

QList<Parcela> TCxPagamento::PagarAVistaClick(bool GravaTabela, bool RegistraLog) {
  const ValoresPagamento v = leTela();
  const Cronograma c = MontaParcelas(Args.Sessao.Config, v, TotalVenda, CreditoTroca, DateToQDate(AgoraServidor(Args.Sessao.Rede).Data),
                                     formaDaSessao());
  ValorTroco = c.Troco;
  if (c.Troco > 0) {
    venda_->TrocoVenda = c.Troco;
    TGeralTroco t(Args.Sessao);
    t.Executar(c.Troco, v.Pagamento[2], v.Pagamento[3], v.Pagamento[4]);
  }
  if (GravaTabela) GravaParcelas(Args.Sessao, c.Parcelas);
  if (RegistraLog) GravaLog(AutorLogDaSessao(Args.Sessao), logParcelas, logParcelasDetalhe);
  return c.Parcelas;
}

void TCxPagamento::SigaPreviaCaixaClick(QObject*) {
  PnFormaBalcao->setText(QStringLiteral("Prévia do Pagamento"));
  PagarAVistaClick();
  PnMemoBalcao->clear();
  const Cronograma c = MontaParcelas(Args.Sessao.Config, leTela(), TotalVenda, CreditoTroca,
                                     DateToQDate(AgoraServidor(Args.Sessao.Rede).Data), formaDaSessao());
  for (const Parcela& p : c.Parcelas)
    PnMemoBalcao->appendPlainText(Args.Sessao.Config.SimboloMoeda + u' ' + TextoDinheiro(p.ValorOriginal) +
                                  QStringLiteral(" -  ") + p.Vencimento.toString(QStringLiteral("dd/MM/yyyy")) + u' ' +
                                  p.Documento + QStringLiteral(" - ") + p.Forma);
  PnMemoBalcao->setFocus();
}

void TCxPagamento::BtEmitirOrcamentoClick(QObject* Sender) {
  const QString numero = EmiteOrcamentoCaixa(this, Sender != nullptr);
  if (numero.isEmpty()) return;
  pago_ = true;
  if (desfecho_) *desfecho_ = DesfechoPagamento{true, numero};
  venda_->LimpaCaptura();
  Close();
}

void TCxPagamento::MaquinaClick(QObject*) { AbreCalculadora(QStringLiteral("M")); }

void TCxPagamento::ImFormaClick(QObject*) {
  SetWindowState(wsMinimized);
  AbreTabelaPeloNome(QStringLiteral("FormaPag"), QString(), QStringLiteral("formapagamentover"));
  SetWindowState(wsNormal);
  // The lists again, each keeping the form it showed when that one is still offered.
  const QStringList formas = ListaFormas(Args.Sessao);
  for (QComboBox* c : {Forma2, Forma3, Forma4}) {
    const QString atual = c->currentText();
    c->clear();
    c->addItems(formas);
    c->setCurrentIndex(std::max(0, int(formas.indexOf(atual))));
  }
  Valor1->setFocus();
}

void TCxPagamento::SaidaFormaClick(QObject*) {
  LimpaPagamentoCabecalho(Args.Sessao);
  Close();
}

void TCxPagamento::NewLimpaClick(QObject*) {
  LimpaDescontos(Args.Sessao);
  totaliza();
  descontoConcedido_ = 0;
  DescontoConcedido->setText(QStringLiteral("0,00"));
  DescontoPercentual->setText(QStringLiteral("0,00"));
  ValoresPagamento v = leTela();
  for (int k = 1; k <= 4; ++k) v.Pagamento[k] = 0;
  v.Desconto = 0;
  DefinePrimeiroPagamento(v, TotalVenda, CreditoTroca, Args.FormaPagamentoCliente);
  mostraValores(v);
  GravaValoresCabecalho(Args.Sessao, v);
  DbDesconto->setFocus();
}

void TCxPagamento::PagamentoCorEntrada(QObject* Sender) {
  ExecutarPagamentoNormal->setEnabled(true);
  auto* e = static_cast<QLineEdit*>(Sender);
  kv::DefineCorControle(e, e->isReadOnly() ? clSilver : TColor(0x80FFFF));
  e->selectAll();
}

void TCxPagamento::PagamentoCorSaida(QObject* Sender) {
  if (auto* e = qobject_cast<QLineEdit*>(static_cast<QWidget*>(Sender)))
    kv::DefineCorControle(e, e->isReadOnly() ? clSilver : clWhite);
  if (QLineEdit* e = campoDinheiro(Sender); e && (!confereValor(e) || !confirmaMudancaBalcao(e))) return;
  ValoresPagamento v = leTela();
  if (Sender == DbDesconto || Sender == DescontoPercentual) {
    Currency desconto = v.Desconto;
    if (Sender == DescontoPercentual) {
      // Read as typed: "7.5" with the main keyboard's point is no 75 %.
      const NumeroDigitado n = DescontoPercentual->text().trimmed().isEmpty()
                                   ? NumeroDigitado{true, 0, QString()}
                                   : LeNumeroDigitado(DescontoPercentual->text(), LimitesPercentual);
      if (!n.Valido) {
        // Back to none, selected, so what the cashier types next replaces it.
        DescontoPercentual->setText(QStringLiteral("0,00"));
        MostraMensagem(TextoNumeroRecusado(Args.Sessao.Apelido(), LbPagamentoDescontoPercentual->text().trimmed(), n),
                       QStringLiteral("Atenção"), QStringLiteral("OK"), 0, clRed, 0, 0, DescontoPercentual);
        return;
      }
      const double pct = n.Valor;
      if (pct < 0) {
        DescontoPercentual->setText(QStringLiteral("0,00"));
        MostraMensagem(Args.Sessao.Apelido() + QStringLiteral(", não são permitidos valores negativos !!!"),
                       QStringLiteral("Alerta"), QStringLiteral("ERRO"), 0, clRed, 0, 0, DescontoPercentual);
      }
      desconto = DinheiroVezes(ValorLiquido, pct / 100);
    }
    if (desconto <= 0) return;
    rateiaDesconto(desconto);
    v = leTela();
    DefinePrimeiroPagamento(v, TotalVenda, CreditoTroca, Args.FormaPagamentoCliente);
    mostraValores(v);
    GravaValoresCabecalho(Args.Sessao, v);
    DescontoPercentual->setText(QStringLiteral("0,00"));
    return;
  }
  const int k = Sender == Valor1 ? 1 : Sender == Valor2 ? 2 : Sender == Valor3 ? 3 : 0;
  if (k > 0) RebalanceiaValores(v, k, TotalVenda, CreditoTroca);
  if (k > 0 || Sender == Forma2) {
    mostraValores(v);
    GravaValoresCabecalho(Args.Sessao, v);
  }
}

void TCxPagamento::PagamentoKeyPress(QObject* Sender, QChar& Key) {
  kv::ReiniciaOcioso();
  kv::VirgulaDoTecladoNumerico(Key);
  if (Key == QChar(13)) {
    Key = QChar();
    if (QLineEdit* d = campoDinheiro(Sender); d && !confereDigitado(d)) return;
    auto* e = qobject_cast<QLineEdit*>(static_cast<QWidget*>(Sender));
    const auto negativo = [](const QLineEdit* c) {
      const NumeroDigitado n = LeNumeroDigitado(c->text(), LimitesPercentual);
      return n.Valido && n.Valor < 0;
    };
    if (e && (campoDinheiro(Sender) ? digitado(e) < 0 : negativo(e))) {
      e->setText(QStringLiteral("0"));
      MostraMensagem(Args.Sessao.Apelido() + QStringLiteral(", valor negativo não é permitido !!!"),
                     QStringLiteral("Atenção"), QStringLiteral("OK"), 0, clRed, 0, 0, e);
    }
    if (Sender == DbDesconto && digitado(DbDesconto) <= 0) DescontoPercentual->setFocus();
    else focusNextChild();
  } else if (Key == QChar(27)) {
    Key = QChar();
    if (Sender == DescontoPercentual) DescontoPercentual->setText(QStringLiteral("0,00"));
    else SaidaFormaClick(Sender);
  }
}

void TCxPagamento::PagamentoKeyDown(QObject* Sender, int& Key, TShiftState Shift) {
  if (Key == VK_F1) {
    Key = 0;
    ChamaAjuda(QString(), QStringLiteral("COMOUSAR"));
  } else if (Key == VK_F2) {
    Key = 0;
    if (!ExecutarPagamentoNormal->isEnabled()) return;
    if (QLineEdit* e = campoDinheiro(Sender); e && !confereValor(e)) return;
    // The key does what the button does: only the discount's own exit rules run
    // first. An amount is taken as typed, never rebalanced against the others
    // (leaving Valor1 would put the rest of the sale on the second form).
    if (Sender == DbDesconto || Sender == DescontoPercentual) {
      PagamentoCorSaida(Sender);
    } else {
      DescontoPercentual->setText(
          ValorLiquido > 0 ? duas(ArredondaDuasCasas(digitado(DbDesconto) * 100 / double(ValorLiquido)))
                           : QStringLiteral("0,00"));
    }
    ExecutarPagamentoNormalClick(ExecutarPagamentoNormal);
  } else if (Key == VK_F3 && BtEmitirOrcamento->isVisible()) {
    Key = 0;
    BtEmitirOrcamentoClick(nullptr);
  } else if (Key == VK_F6 && Shift == ssAlt && NewCalculadora->isEnabled()) {
    Key = 0;
    MaquinaClick(NewCalculadora);
  } else if (Key == 'P' && Shift == ssAlt && BtPrevia->isEnabled()) {
    Key = 0;
    SigaPreviaCaixaClick(BtPrevia);
  } else if (Key == VK_DELETE) {
    if (auto* c = qobject_cast<QComboBox*>(static_cast<QWidget*>(Sender))) c->setCurrentIndex(0);
  }
}

void TCxPagamento::FormClose(QObject*) {
  MostraAlerta(QString());
  if (!pago_) {
    const bool balcao = Args.NumeroVisivel && QStringLiteral("PV,OR").contains(Args.NumeroPainel.left(2)) &&
                        Args.NumeroPainel.size() >= 2;
    if (!balcao) LimpaCabecalhoCompleto(Args.Sessao);
  }
}
