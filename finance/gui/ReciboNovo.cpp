/*
 * Issues a receipt for marked financial entries, from reading them to the printed page.
 * MontaRecibo loads the entries into lidas_, works out conta_ and fills the fields; the exit
 * handlers and RecalcularClick keep amounts, total and sentence in step while the user types.
 * BtReciboPreviewClick then checks the fields, stores through GravaRecibo and copies the texts
 * into one-row queries, which modeloRecibo lays out. The fields are the working state, so they are
 * checked by confereDigitado before their numbers are used. ReciboDoMovimento is the entry from a
 * document's screen and narrows the marks to that document.
 */
#include "finance/gui/ReciboNovo.h"

#include "common/gui/Calculo.h"

#include <QPixmap>

#include "common/UntFuncoesImpressao.h"
#include "common/core/Dinheiro.h"
#include "common/core/LinhaDaEmpresa.h"
#include "common/core/NumeroDigitado.h"
#include "common/core/UntFuncoesGenericas_Data.h"
#include "common/core/UntFuncoesGenericas_Mensagem.h"
#include "db/UntFuncoesSql.h"
#include "db/UntFuncoesSql_Lancamento.h"
#include "platform/KvBancoQuery.h"
#include "platform/KvImpressoras.h"
#include "platform/KvSysUtils.h"
#include "platform/gui/KvControles.h"
#include "reports/DbFastReport.h"
#include "reports/LayoutRelatorio.h"
#include "reports/ModelosRelatorio.h"
#include "reports/UntFuncoesGenericas_Relatorios.h"

namespace modelorecibo {

using namespace prgen;
using kv::rel::Alinhamento;

// The receipt: the company's logo and name (Frx03), the number, invoice and
// amount, the sentence, the cheque clause, the city and date, the signature
// line (Frx02) and the footer (Frx01).
std::unique_ptr<TRLReport> modeloRecibo(const ContextoModelo& c) {
  auto r = std::make_unique<TRLReport>(QStringLiteral("ReciboFinanceiro"));
  r->Font = fonte(10);
  r->Title = QStringLiteral("Recibo");
  // The three sources match the queries BtReciboPreviewClick opens as Zq(1), Zq(2) and Zq(3): the
  // receipt's texts, the line under the signature, and the company's logo and name.
  TDataSource *dados = c.Dados(1), *visto = c.Dados(2), *empresa = c.Dados(3);
  r->DataSource = dados;
  // The whole receipt is one detail band with fixed positions. The first query gives one row, so
  // one receipt comes out.
  auto* b = new TRLBand(r.get(), btDetail, QStringLiteral("Recibo"));
  auto* logo = poe(new TRLDBImage(b, QStringLiteral("Logo")), 0, 0, 110, 60);
  logo->DataSource = empresa;
  logo->DataField = QStringLiteral("logomarca");
  logo->Stretch = true;
  campo(b, QStringLiteral("Empresa"), empresa, QStringLiteral("empresanomecompleto"), 120, 0, 598, 12, true);
  auto* t = rotulo(b, QStringLiteral("Titulo"), QStringLiteral("RECIBO"), 120, 24, 300, 16, true);
  t->Height = 22;
  auto* v = campo(b, QStringLiteral("Valor"), dados, QStringLiteral("RcValor"), 470, 24, 248, 14, true);
  v->Alignment = Alinhamento::Direita;
  v->Height = 20;
  auto* n = campo(b, QStringLiteral("Numero"), dados, QStringLiteral("RcNumero"), 0, 70, 300, 9);
  n->Text = QStringLiteral("Documento: ");
  auto* nf = campo(b, QStringLiteral("NotaFiscal"), dados, QStringLiteral("RcNotaFiscal"), 320, 70, 200, 9);
  nf->Text = QStringLiteral("Nota Fiscal: ");
  linha(b, QStringLiteral("Traco1"), 88);
  auto* corpo = poe(new TRLDBMemo(b, QStringLiteral("Corpo")), 0, 96, LarguraA4, 90);
  corpo->DataSource = dados;
  corpo->DataField = QStringLiteral("RcCorpo");
  corpo->WordWrap = true;
  corpo->SetFont(fonte(11));
  // Each entry gives the name suffix, the column of the first query, the label and the top. The
  // rows are 14 apart, from 192 to 276, and the date line at 300 follows, so there is no room for
  // two more.
  const struct {
    const char *nome, *campo, *rotulo;
    double topo;
  } valores[] = {{"Principal", "RcPrincipal", "Principal", 192}, {"Multa", "RcMulta", "Multa", 206},
                 {"Juros", "RcJuros", "Juros", 220},             {"Taxas", "RcTaxas", "Tx de Serviços", 234},
                 {"Outros", "RcOutros", "Outros", 248},          {"Protesto", "RcProtesto", "Protesto / Custas", 262},
                 {"Total", "RcTotal", "Total Geral", 276}};
  for (const auto& x : valores) {
    rotulo(b, QStringLiteral("Lb") + QLatin1String(x.nome), QLatin1String(x.rotulo), 0, x.topo, 120, 9);
    auto* f = campo(b, QStringLiteral("Db") + QLatin1String(x.nome), dados, QLatin1String(x.campo), 120, x.topo, 120, 9);
    f->Alignment = Alinhamento::Direita;
  }
  campo(b, QStringLiteral("Pagamento"), dados, QStringLiteral("QrDataPagamento"), 300, 192, 300, 9);
  auto* cheque = poe(new TRLDBMemo(b, QStringLiteral("Cheque")), 300, 210, 418, 50);
  cheque->DataSource = dados;
  cheque->DataField = QStringLiteral("RcCheque");
  cheque->WordWrap = true;
  campo(b, QStringLiteral("Data"), dados, QStringLiteral("RcData"), 0, 300, LarguraA4, 10);
  poe(new TRLDraw(b, QStringLiteral("Assinatura"), dkLine), 360, 350, 358, 1);
  auto* vi = campo(b, QStringLiteral("Visto"), visto, QStringLiteral("QrVisto"), 360, 354, 358, 9);
  vi->Alignment = Alinhamento::Centro;
  auto* rod = poe(new TRLDBMemo(b, QStringLiteral("Rodape")), 0, 380, LarguraA4, 30);
  rod->DataSource = dados;
  rod->DataField = QStringLiteral("RcRodape");
  rod->WordWrap = true;
  rod->SetFont(fonte(8));
  b->Height = 420;
  return r;
}

}  // namespace modelorecibo

namespace {

// The fine and interest rates to four places, as the settings hold them (1 % a
// month is 0,0333 a day): shown and read back to the places they have, so the
// settlement charges the rate the receipt was worked out with.
LimitesNumero limitesTaxaRecibo() {
  LimitesNumero l;
  l.Casas = 4;
  return l;
}

// The separators are set here and not taken from the computer's settings, so the text reads back
// the same on each station. Two places are always shown and up to four when needed: 1 gives "1,00"
// and 0.0333 gives "0,0333".
QString textoTaxaRecibo(double Taxa) {
  TFormatSettings f;
  f.DecimalSeparator = u',';
  f.ThousandSeparator = u'.';
  return FormatFloat(QStringLiteral("#,##0.00##"), Taxa, f);
}

// The amounts typed beside the principal: a sign is read, so an amount under
// "Outros" typed "-10,00" takes 10,00 off the total (a discount on the receipt).
LimitesNumero limitesValorRecibo() {
  LimitesNumero l;
  l.Negativo = true;
  return l;
}

// An empty field and an unreadable one both give 0, so the callers run confereDigitado first to
// keep a typing error from passing as a rate of 0 %.
double taxaRecibo(const QLineEdit* e) {
  const QString t = e->text().trimmed();
  const NumeroDigitado n = LeNumeroDigitado(t.isEmpty() ? QStringLiteral("0") : t, limitesTaxaRecibo());
  return n.Valido ? n.Valor : 0;
}

}  // namespace

// The flag makes repeated calls harmless, so each print can call this. The name is the key by
// which ExecutaRelatorioFast is later asked for the model; the two texts must stay equal.
void RegistraModeloRecibo() {
  static bool registrado = false;
  if (registrado) return;
  registrado = true;
  RegistraModeloRelatorio(QStringLiteral("recibofinanceirofast-17012017.fr3"), modelorecibo::modeloRecibo);
}

// The form works on its own copy of the session given, or on the program's when there is none.
TReciboNovo::TReciboNovo(QWidget* owner, const SessaoFinanceiro* S)
    : TForm(owner, QStringLiteral("ReciboNovo")), Sessao(S ? *S : SessaoFinanceiroDoPrograma(SessaoDoPrograma())) {
  setupUi(this);
  SetPosition(poOwnerFormCenter);
  KeyPreview = true;
  EscFechaModal = true;
  kv::Eventos(Recalcular)->OnClick = [this](QObject*) { RecalcularClick(); };
  kv::Eventos(BtReciboPreview)->OnClick = [this](QObject*) { BtReciboPreviewClick(false); };
  kv::Eventos(BtReciboPrint)->OnClick = [this](QObject*) { BtReciboPreviewClick(true); };
  kv::Eventos(SaidaRecibo)->OnClick = [this](QObject*) { Close(); };
  kv::Eventos(Calculadora)->OnClick = [](QObject*) { AbreCalculadora(QStringLiteral("N")); };
  kv::Eventos(EdMulta)->OnExit = [this](QObject*) { EdMultaExit(); };
  kv::Eventos(EdJuros)->OnExit = [this](QObject*) { EdJurosExit(); };
  for (QLineEdit* e : {RcMulta, RcJuros, RcTaxas, RcOutros, RcProtesto})
    kv::Eventos(e)->OnExit = [this, e](QObject*) {
      // The check has to come first: le gives 0 for a text it cannot read, and poe would then
      // write 0,00 over what the user typed.
      if (!confereDigitado(e)) return;
      poe(e, le(e));
      RecalcularClick();
    };
  // "." typed becomes ",".
  for (QLineEdit* e : {EdMulta, EdJuros, RcMulta, RcJuros, RcTaxas, RcOutros, RcProtesto})
    QObject::connect(e, &QLineEdit::textEdited, e, [e](const QString& t) {
      if (!t.contains(u'.')) return;
      // setText moves the cursor to the end, so its position is put back; one character replaces
      // one, so the position still fits. setText does not emit textEdited, so this handler does
      // not call itself.
      const int p = e->cursorPosition();
      QString s = t;
      e->setText(s.replace(u'.', u','));
      e->setCursorPosition(p);
    });
  // Without this right the box stays disabled, and BtReciboPreviewClick tests that again before it
  // asks for a settlement.
  CkBaixaAutomatica->setEnabled(Sessao.TemDireito(QStringLiteral("recibobaixafinanceiro")));
  QObject::connect(CkDadosCliente, &QCheckBox::toggled, this, [this](bool) { RecalcularClick(); });
}

TReciboNovo::~TReciboNovo() = default;

// Checks one field, or all seven when e is null. It stops at the first refused text, shows the
// message, puts the focus there and returns false; the caller must then leave everything as it is.
// An empty field passes, as it counts as 0.
bool TReciboNovo::confereDigitado(QLineEdit* e) {
  const struct {
    QLineEdit* Campo;
    const char* Rotulo;
  } campos[] = {{EdMulta, "% Multa"}, {EdJuros, "% Juros"}, {RcMulta, "Multa"},          {RcJuros, "Juros"},
                {RcTaxas, "Tx de Serviços"}, {RcOutros, "Outros"}, {RcProtesto, "Protesto / Custas"}};
  for (const auto& c : campos) {
    if (e && c.Campo != e) continue;
    const QString t = c.Campo->text().trimmed();
    if (t.isEmpty()) continue;
    // The two rates are read to four places, while the amounts may carry a minus sign, so each
    // kind needs its own limits.
    const bool taxa = c.Campo == EdMulta || c.Campo == EdJuros;
    const NumeroDigitado n = LeNumeroDigitado(t, taxa ? limitesTaxaRecibo() : limitesValorRecibo());
    if (n.Valido) continue;
    MostraMensagem(TextoNumeroRecusado(Sessao.Apelido(), QString::fromUtf8(c.Rotulo), n), QStringLiteral("Atenção"),
                   QStringLiteral("OK"), 0, clRed, 0, 0, c.Campo);
    c.Campo->setFocus();
    return false;
  }
  return true;
}

// Empty and unreadable texts both give zero here, so this cannot reveal a typing error;
// confereDigitado does that.
Currency TReciboNovo::le(QLineEdit* e) const {
  const NumeroDigitado n = LeNumeroDigitado(e->text().trimmed().isEmpty() ? QStringLiteral("0") : e->text().trimmed(),
                                            limitesValorRecibo());
  return n.Valido ? Currency(n.Valor) : Currency();
}

void TReciboNovo::poe(QLineEdit* e, Currency Valor) { e->setText(TextoValorRecibo(Valor)); }

// Used when the account says the receipt is locked. Read-only is also the sign by which
// EdMultaExit and EdJurosExit know that they must not work the amounts out again. Nothing in this
// form unlocks the fields.
void TReciboNovo::bloqueia() {
  for (QLineEdit* e : {EdMulta, EdJuros, RcTaxas, RcMulta, RcJuros, RcOutros, RcProtesto}) {
    e->setReadOnly(true);
    e->setStyleSheet(QStringLiteral("background-color: silver;"));
  }
}

// The last entry read decides the company, here as for the logo and the printed name; without
// entries the name is empty.
QString TReciboNovo::empresaDasLinhas() const { return lidas_.isEmpty() ? QString() : lidas_.last().Empresa; }

// Prepares the receipt and shows it modally, so it returns after the window closes. A caller that
// wants certain entries fills Recnos first; left empty, the marks found by RecnosMarcados are
// used.
void TReciboNovo::MontaRecibo(const QString& Parte, const QString& Tipo) {
  parte_ = Parte;
  tipo_ = Tipo;
  fornecedor_ = ReciboDeFornecedor(Tipo);
  CkBaixaAutomatica->setChecked(false);
  EdMulta->setText(textoTaxaRecibo(Sessao.MultaAtraso));
  EdJuros->setText(textoTaxaRecibo(Sessao.JurosMora));
  // The party of the marked entries' company (the last read, as the logo): a
  // name another shop's party bears too gives that shop's document to none.
  marcas_ = Recnos.isEmpty() ? RecnosMarcados(Sessao) : Recnos;
  // The entries are read before the party is looked up, because empresaDasLinhas takes the company
  // from them.
  lidas_ = LeLinhasRecibo(Sessao, marcas_);
  const ParteRecibo p = ProcuraParteRecibo(Sessao, Parte, fornecedor_, empresaDasLinhas());
  if (fornecedor_) {
    CkBaixaAutomatica->setVisible(false);
    CkDadosCliente->setVisible(false);
    SetCaption(QStringLiteral("Emitir Recibo Para Fornecedor / Funcionário"));
  } else {
    SetCaption(QStringLiteral("Emitir Recibo Para Cliente"));
  }
  // An unregistered party ends here, before anything is worked out, and the window is not shown.
  if (!p.Encontrada) {
    MostraMensagem(Sessao.Apelido() +
                       (fornecedor_ ? QStringLiteral(", Fornecedor / Funcionário [") + Parte +
                                          QStringLiteral("] não Cadastrado, use tecla de atalho para Pesquisar. "
                                                         "É necessário que esteja cadastrado para emissão do Recibo.")
                                    : QStringLiteral(", Cliente [") + Parte +
                                          QStringLiteral("] não Cadastrado, use F3 para Pesquisar Clientes. É necessário "
                                                         "que o Cliente Esteja Cadastrado para emissão do Recibo.")),
                   QStringLiteral("Atenção"), QStringLiteral("OK"), 0, clRed, 0, 0);
    return;
  }
  documentoParte_ = p.Documento;
  // The server's day, not this computer's, so a wrong clock on the station does not change the
  // fine and interest. The same day goes into the date line and into the request to store.
  hoje_ = DateToQDate(AgoraServidor(Sessao.Rede).Data);
  // conta_ must be set before the fields are filled and before RecalcularClick, which takes the
  // customer and the history from it. The rates come straight from the session and not from the
  // text just shown.
  conta_ = CalculaRecibo(lidas_, Sessao.MultaAtraso, Sessao.JurosMora, hoje_);
  if (conta_.Bloqueado) bloqueia();
  poe(RcPrincipal, conta_.Principal);
  poe(RcMulta, conta_.Multa);
  poe(RcJuros, conta_.Juros);
  for (QLineEdit* e : {RcTaxas, RcOutros, RcProtesto}) poe(e, {});
  RcPrincipal->setStyleSheet(QStringLiteral("background-color: silver;"));
  TZQuery l(Sessao.Rede);
  AbreConsultaParametros(&l, Sessao.Rede, QStringLiteral("select logomarca from empresa where descricao=:e limit 1"),
                         {{QStringLiteral("e"), conta_.Ultima.Empresa}});
  // A company without a row, or with an image that cannot be loaded, leaves the picture as it was.
  if (!l.IsEmpty()) {
    QPixmap foto;
    if (foto.loadFromData(l.Fields(0)->AsBytes())) Foto->setPixmap(foto.scaled(Foto->size(), Qt::KeepAspectRatio));
  }
  RcRodape->setPlainText(Sessao.EnderecoEmpresa2 + u'\r' + Sessao.EnderecoEmpresa1);
  RcData->setText((Sessao.CidadeEmpresa.trimmed().isEmpty() ? QStringLiteral("Salvador") : Sessao.CidadeEmpresa) +
                  QStringLiteral(", ") + DataExtenso(QDateToDate(hoje_)));
  RcNumero->setText(conta_.Ultima.Documento);
  RcNotaFiscal->setText(conta_.Ultima.Nf);
  RcCheque->setText(conta_.Ultima.NumeroDocumento);
  // Fills the total, the amount with its currency sign and the sentence from the fields set above.
  // The window is not on show yet, so isVisible() is false for the customer box and the sentence
  // comes without the customer's data.
  RecalcularClick();
  RcTaxas->setFocus();
  ShowModal();
}

// Rewrites RcTotal, RcValor and the whole of RcCorpo, replacing what they held; with a refused
// field nothing changes. ComDados = false leaves the customer's data out for printing, where
// BtReciboPreviewClick adds its own version after the sentence; otherwise they would stand there
// twice.
void TReciboNovo::RecalcularClick(bool ComDados) {
  if (!confereDigitado(nullptr)) return;
  // Principal 100,00, fine 2,00, interest 0,33 and "-10,00" under Outros make 92,33.
  const Currency total = TotalRecibo(le(RcPrincipal), le(RcMulta), le(RcJuros), le(RcTaxas), le(RcOutros), le(RcProtesto));
  poe(RcTotal, total);
  RcValor->setText(Sessao.SimboloMoeda + u' ' + TextoValorRecibo(total));
  QString corpo;
  if (ComDados && CkDadosCliente->isVisible() && CkDadosCliente->isChecked()) {
    TZQuery c(Sessao.Rede);
    AbreConsultaParametros(&c, Sessao.Rede,
                           QStringLiteral("select nome,endereco,bairro,foneresidencial,fonecomercial,enderecocob,"
                                          "bairrocob from cliente where fantasia=:p") +
                               EmpresaPrimeiroSql(),
                           {{QStringLiteral("p"), parte_}, {QStringLiteral("empresa"), empresaDasLinhas()}});
    // When no customer has this name, the text is the sentence alone.
    if (!c.IsEmpty()) {
      const auto f = [&c](const char* n) { return c.FieldByName(QLatin1String(n))->AsString(); };
      corpo += QStringLiteral("\r\n");
      // Each part is added only when its main field is filled, so that no label stands without a
      // value. The billing address comes with the customer's name, the home address without it.
      if (!f("endereco").trimmed().isEmpty())
        corpo += QStringLiteral("Endereço:") + f("endereco") + QStringLiteral(" Bairro:") + f("bairro") + QStringLiteral("\r\n");
      if (!f("enderecocob").trimmed().isEmpty())
        corpo += QStringLiteral("Nome :") + f("nome") + QStringLiteral("\r\nEndereço:") + f("enderecocob") +
                 QStringLiteral(" Bairro:") + f("bairrocob") + QStringLiteral("\r\n");
      if (!f("foneresidencial").trimmed().isEmpty()) corpo += QStringLiteral("Tel. Res:") + f("foneresidencial") + QStringLiteral("\r\n");
      if (!f("fonecomercial").trimmed().isEmpty()) corpo += QStringLiteral("Tel. Com:") + f("fonecomercial") + QStringLiteral("\r\n");
    }
  }
  // The customer's data first, then the sentence.
  RcCorpo->setPlainText(corpo + FraseRecibo(fornecedor_, parte_, conta_.Ultima.Cliente, Sessao.Empresa,
                                            Sessao.SimboloMoeda, total, conta_.Ultima.Historico));
}

// The customer's data as printed after the sentence, hence the line break at the start. An unknown
// customer gives an empty text. The row is chosen by the same name and company as in
// RecalcularClick; keep the two queries alike, or screen and paper may show different customers.
QString TReciboNovo::dadosClienteImpressos() const {
  TZQuery c(Sessao.Rede);
  AbreConsultaParametros(&c, Sessao.Rede,
                         QStringLiteral("select nome,fantasia,endereco,bairro,foneresidencial,fonecomercial,enderecocob,"
                                        "bairrocob from cliente where fantasia=:p") +
                             EmpresaPrimeiroSql(),
                         {{QStringLiteral("p"), parte_}, {QStringLiteral("empresa"), empresaDasLinhas()}});
  if (c.IsEmpty()) return QString();
  const auto f = [&c](const char* n) { return c.FieldByName(QLatin1String(n))->AsString(); };
  QString r = QStringLiteral("\r\n");
  if (!f("endereco").trimmed().isEmpty())
    r += QStringLiteral("Endereço:") + f("endereco") + QStringLiteral(" Bairro:") + f("bairro") + QStringLiteral("\r\n");
  // Unlike the text on the screen, the billing part has the business phone beside the name.
  if (!f("enderecocob").trimmed().isEmpty())
    r += QStringLiteral("Nome :") + f("nome") + QStringLiteral(" Tel.:") + f("fonecomercial") +
         QStringLiteral("\r\nEndereço:") + f("enderecocob") + QStringLiteral(" Bairro:") + f("bairrocob") +
         QStringLiteral("\r\n");
  if (!f("foneresidencial").trimmed().isEmpty()) r += QStringLiteral("Tel. Res:") + f("foneresidencial") + QStringLiteral("\r\n");
  if (!f("fonecomercial").trimmed().isEmpty()) r += QStringLiteral("Tel. Com:") + f("fonecomercial") + QStringLiteral("\r\n");
  return r;
}

// Turns the typed rate into an amount: 2 % on a principal of 150,00 puts 3,00 in RcMulta. A locked
// receipt keeps its amount. The total is not redone here but at the next RecalcularClick, which
// BtReciboPreviewClick runs before it stores.
void TReciboNovo::EdMultaExit() {
  if (EdMulta->isReadOnly() || !confereDigitado(EdMulta)) return;
  const double taxa = taxaRecibo(EdMulta);
  // Once at the cent, half a cent above: 0,58 % of 25,00 is 0,15 (in double
  // the product is 14,4999... cents).
  poe(RcMulta, DinheiroVezes(le(RcPrincipal), taxa / 100.0));
}

void TReciboNovo::EdJurosExit() {
  if (EdJuros->isReadOnly() || !confereDigitado(EdJuros)) return;
  // Works on a copy, so conta_ keeps the principal that was read while the interest is worked out
  // on the one in the field.
  ContaRecibo c = conta_;
  c.Principal = le(RcPrincipal);
  poe(RcJuros, JurosDigitado(c, taxaRecibo(EdJuros), hoje_));
}

// Both buttons end here, and the preview stores just as printing does; Imprime decides only where
// the report goes. The order matters: check, total, store, then report, so a receipt that could
// not be stored is not printed.
void TReciboNovo::BtReciboPreviewClick(bool Imprime) {
  // A field that holds no number is told and nothing is stored or printed, never
  // taken for 0.
  if (!confereDigitado(nullptr)) return;
  RecalcularClick(false);
  // Amounts typed with a sign take off the total, never below nothing: a receipt
  // of a negative amount (its words without the sign) is not issued.
  if (le(RcTotal) < Currency()) {
    MostraMensagem(Sessao.Apelido() + QStringLiteral(", o Total Geral do recibo não pode ser negativo, nada foi "
                                                     "impresso nem baixado !!!"),
                   QStringLiteral("Atenção"), QStringLiteral("OK"), 0, clRed, 0, 0, RcOutros);
    return;
  }
  PedidoRecibo p;
  p.Marcas = marcas_;
  p.Lidas = lidas_;
  // A hidden box (supplier) or a disabled one (no right) counts as not checked, whatever its
  // state.
  p.Baixar = CkBaixaAutomatica->isVisible() && CkBaixaAutomatica->isEnabled() && CkBaixaAutomatica->isChecked();
  p.Cheque = RcCheque->text();
  p.ChequeLido = conta_.Ultima.NumeroDocumento;
  p.Multa = taxaRecibo(EdMulta);
  p.Juros = taxaRecibo(EdJuros);
  p.Dia = hoje_;
  // One open row's fine and interest as the receipt shows them, when its user
  // changed what the rates now on the receipt give: the settlement records what
  // was charged. An amount the rates give (a rate typed and left as it came, or
  // an amount typed back to it) is settled by the rates, as the settings' are.
  if (!conta_.Bloqueado && marcas_.size() == 1) {
    // If the rate gives a fine of 3,00 and the field still says 3,00, MultaDigitada stays unset;
    // with 2,50 in the field it becomes 2,50. With several entries marked this block is skipped
    // and the request carries the rates without typed amounts.
    const LinhaRecibo& l = conta_.Ultima;
    if (le(RcMulta) != MultaRecibo(l.Previsto, p.Multa, l.Vencimento, hoje_)) p.MultaDigitada = le(RcMulta);
    if (le(RcJuros) != JurosRecibo(l.Previsto, p.Juros, l.Vencimento, hoje_)) p.JurosDigitado = le(RcJuros);
    // The first three amounts are left at zero, so this is the sum of the extras alone: 5,00 for
    // services and -10,00 under Outros give -5,00.
    p.Extras = TotalRecibo({}, {}, {}, le(RcTaxas), le(RcOutros), le(RcProtesto));
  }
  const ResultadoRecibo r = GravaRecibo(Sessao, p);
  // On an error the window stays open and the marks are kept, so the user can try again.
  if (!r.Erro.isEmpty()) {
    MostraMensagem(Sessao.Apelido() + QStringLiteral(", não foi possível gravar o recibo, nada foi baixado !!!\r\n\r\n") +
                       r.Erro,
                   QStringLiteral("Atenção"), QStringLiteral("ERRO"), 0, clRed, 0, 0);
    return;
  }
  // With one entry this is the payment date that was read with it, or just the label when it had
  // none; with several entries it is today's date.
  const QString pagamento =
      QStringLiteral("Pagamento:") +
      (marcas_.size() < 2 && !conta_.Ultima.Pagamento.isNull() ? conta_.Ultima.Pagamento.toString(QStringLiteral("dd/MM/yyyy"))
       : marcas_.size() < 2                                     ? QString()
                                                                : hoje_.toString(QStringLiteral("dd/MM/yyyy")));
  // Read after RecalcularClick(false), so the field holds the sentence without the customer's
  // data, which are added here together with the party's document.
  QString corpo = RcCorpo->toPlainText();
  if (CkDadosCliente->isVisible() && CkDadosCliente->isChecked())
    corpo += dadosClienteImpressos() + QStringLiteral("\r\n") + documentoParte_;
  RegistraModeloRecibo();
  // Both branches at the end switch this back with "0"; a return added in between would have to do
  // the same.
  AtivaModuloFastReport(QStringLiteral("1"));
  // The names are the columns that modeloRecibo binds its fields to, so a name changed here must
  // be changed there too.
  const std::pair<const char*, QString> colunas[] = {
      {"RcRodape", RcRodape->toPlainText()},
      {"RcData", RcData->text()},
      {"RcNumero", RcNumero->text()},
      {"RcNotaFiscal", RcNotaFiscal->text()},
      {"RcCorpo", corpo},
      {"RcCheque", Rc1->text() + u'\r' + RcCheque->text() + u'\r' + Rc2->text()},
      {"QrMoeda", Sessao.SimboloMoeda},
      {"RcPrincipal", RcPrincipal->text()},
      {"RcTotal", RcTotal->text()},
      {"RcJuros", RcJuros->text()},
      {"RcMulta", RcMulta->text()},
      {"RcTaxas", RcTaxas->text()},
      {"RcOutros", RcOutros->text()},
      {"RcProtesto", RcProtesto->text()},
      {"RcValor", RcValor->text()},
      {"QrDataPagamento", pagamento}};
  QStringList sel;
  ParametrosSql par;
  for (const auto& [nome, valor] : colunas) {
    // Builds "select (:RcRodape) as RcRodape, (:RcData) as RcData, ..." with no table, which gives
    // one row. The texts travel as parameters, so a quote or line break in them cannot upset the
    // statement.
    sel << QStringLiteral("(:%1) as %1").arg(QLatin1String(nome));
    par.append({QLatin1String(nome), valor});
  }
  TZQuery* z1 = DbFrp->Zq(1);
  z1->Close();
  z1->SetConnection(Sessao.Rede);
  AbreConsultaParametros(z1, Sessao.Rede, QStringLiteral("select ") + sel.join(QStringLiteral(", ")), par);
  TZQuery* z2 = DbFrp->Zq(2);
  z2->Close();
  z2->SetConnection(Sessao.Rede);
  // A supplier's receipt has the Cliente text of the last entry under the signature line; a
  // customer's has the word "Visto".
  AbreConsultaParametros(z2, Sessao.Rede, QStringLiteral("select :v as QrVisto"),
                         {{QStringLiteral("v"), fornecedor_ ? conta_.Ultima.Cliente : QStringLiteral("Visto")}});
  TZQuery* z3 = DbFrp->Zq(3);
  z3->Close();
  z3->SetConnection(Sessao.Rede);
  AbreConsultaParametros(z3, Sessao.Rede,
                         QStringLiteral("select logomarca,empresanomecompleto from empresa where descricao=:e"),
                         {{QStringLiteral("e"), conta_.Ultima.Empresa}});
  // Without a company row, or with an empty logo, both logo and name come from configgeral. The
  // alias keeps the column name the model expects.
  if (z3->IsEmpty() || z3->Fields(0)->AsBytes().isEmpty())
    AbreConsulta(z3, Sessao.Rede, QStringLiteral("select logomarca,empresa as empresanomecompleto from configgeral"));
  if (z1->IsEmpty()) {
    AtivaModuloFastReport(QStringLiteral("0"));
    MostraMensagem(QStringLiteral("Não foi encontrado registro para os dados informados!!!)"), QStringLiteral("Atenção"),
                   QStringLiteral("ERRO"), 0, clRed, 0, 0);
  } else {
    // Printing goes to the printer now current (its raw name, index and paper).
    if (Imprime) AtivaImpressora(kv::impressao::ImpressoraAtual().Nome, -1);
    ExecutaRelatorioFast(Sessao.Apelido(), QStringLiteral("recibofinanceirofast-17012017.fr3"), Sessao.Empresa,
                         QString(), QString(), 1, QString(), Imprime ? QStringLiteral("P") : QStringLiteral("S"), this);
    AtivaModuloFastReport(QStringLiteral("0"));
  }
  // Reached only once the receipt is stored. Clearing the marks keeps the next receipt from taking
  // the same entries again.
  EsvaziaMarcasDaEstacao(Sessao);
  Close();
}

// Finds the marked entries among the document's rows, runs the receipt window for them and
// refreshes the rows afterwards. With no marked entry in the document it shows a message and opens
// nothing.
void ReciboDoMovimento(QWidget* Tela, TZQuery& Cabecalho, TZQuery& Financeiro, QWidget* Grade) {
  const SessaoFinanceiro s = SessaoFinanceiroDoPrograma(SessaoDoPrograma());
  // The receipt is for the marked entries of the document on show: a mark left
  // on an entry of another document (of another customer) is not received here.
  QList<qint64> doDocumento;
  if (Financeiro.Active() && !Financeiro.IsEmpty()) {
    const QList<qint64> marcas = RecnosMarcados(s);
    // The loop below moves the query to its end, so the current row is remembered and found again
    // with Locate. The entry's tipo is read from that row later, so it has to be the one the user
    // was on.
    const QString atual = Financeiro.FieldByName(QStringLiteral("recno"))->AsString();
    for (Financeiro.First(); !Financeiro.Eof(); Financeiro.Next()) {
      bool ok = false;
      // A blank or non-numeric recno is skipped, and one that appears in two rows is taken once.
      // The list follows the order of the rows, not that of the marks.
      const qint64 recno = Financeiro.FieldByName(QStringLiteral("recno"))->AsString().trimmed().toLongLong(&ok);
      if (ok && marcas.contains(recno) && !doDocumento.contains(recno)) doDocumento << recno;
    }
    Financeiro.Locate(QStringLiteral("recno"), atual, {});
  }
  if (doDocumento.isEmpty()) {
    MostraMensagem(s.Apelido() + QStringLiteral(", você tem que dar duplo click sobre o Recebimento que quer emitir Recibo !!!,"
                                                " só é possível emitir um recibo por vez !!!"),
                   QStringLiteral("Atenção"), QStringLiteral("ERRO"), 0, clRed, 0, 0, Grade);
    return;
  }
  // A closed or empty query, or one without the column, gives an empty text.
  const auto campo = [](TZQuery& q, const char* n) {
    return q.Active() && !q.IsEmpty() && q.FindField(QLatin1String(n)) ? q.FieldByName(QLatin1String(n))->AsString()
                                                                        : QString();
  };
  {
    TReciboNovo j(Tela, &s);
    // Must be set before MontaRecibo, which would otherwise fall back on all the marks, those of
    // other documents included.
    j.Recnos = doDocumento;
    j.MontaRecibo(campo(Cabecalho, "cliente"), campo(Financeiro, "tipo"));
  }
  // The window has closed by now and may have settled entries, so the rows are read again to show
  // it.
  if (Financeiro.Active()) Financeiro.Refresh();
  if (Grade && Grade->isVisible()) Grade->setFocus();
}
