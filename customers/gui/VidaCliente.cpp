/*
 * Runs the screen where a customer is searched for, the account is read and worked on, and the
 * customer is handed to the caller. The search boxes reopen the Cliente list, and Enter leads to
 * SigaClienteClick: the first time it shows the account, the next time it runs the release checks,
 * publishes the choice and closes. contaMostrada_ tells the two apart, while reabrindo_ keeps the
 * scroll handler quiet when code moves the list. Settlement, slips and selection share the marks
 * in Variaveis->CbMarca, which are emptied on opening, on closing and after a settlement.
 */
#include "customers/gui/VidaCliente.h"

#include "common/SessaoPrograma.h"
#include "common/gui/GrTeclado.h"
#include "customers/gui/KvContrato.h"

#include <QAbstractButton>
#include <QApplication>
#include <QCoreApplication>
#include <QKeyEvent>
#include <QPixmap>
#include <algorithm>
#include <QTabBar>
#include <cmath>
#include <utility>
#include <vector>

#include "app/core/FrmVariaveis.h"
#include "app/core/FrmVariaveis_Configuracao.h"
#include "app/core/FrmVariaveis_Usuario.h"
#include "common/core/Dinheiro.h"
#include "common/gui/DireitosDoPrograma.h"
#include "common/UntFuncoesGenericas_Financeiro.h"
#include "common/core/UntFuncoesGenericas.h"
#include "common/gui/UntFuncoesGenericasForm.h"
#include "customers/gui/CadCliente.h"
#include "customers/gui/GradeRegistro.h"
#include "customers/gui/MktCliPot.h"
#include "customers/gui/VidaBaixa.h"
#include "customers/VidaExtratoRegras.h"
#include "customers/VidaHistoricoRegras.h"
#include "reports/RelVidaCliente.h"
#include "common/UntFuncoesImpressao.h"
#include "platform/gui/KvControlesGauge.h"
#include "customers/VidaTaxasRegras.h"
#include "common/UntFuncoesGenericas_Impressao.h"
#include "db/KvConnect.h"
#include "db/UntFuncoesSql.h"
#include "platform/KvAbort.h"
#include "platform/KvBancoCampo.h"
#include "platform/KvSysUtils.h"
#include "platform/KvTeclas.h"
#include "platform/gui/KvControles.h"
#include "platform/gui/KvControlesDb.h"
#include "platform/gui/KvCorGui.h"
#include "platform/gui/KvGrade.h"
#include "platform/gui/KvTextoInteiro.h"

namespace {

// Keeps Alt+1..Alt+7 typed inside the account centre from firing the tabs'
// mnemonic shortcuts, so the screen's own key handler receives them.
class FiltroAbasVida : public QObject {
public:
  // The screen is also the parent, so Qt deletes the filter together with it and nobody else has
  // to own it.
  explicit FiltroAbasVida(QWidget* Tela) : QObject(Tela), tela_(Tela) {}
  // Qt sends ShortcutOverride before it looks for a matching shortcut; accepting it makes the key
  // arrive as an ordinary key press. The window test leaves other windows alone.
  bool eventFilter(QObject* o, QEvent* e) override {
    if (e->type() != QEvent::ShortcutOverride) return false;
    auto* k = static_cast<QKeyEvent*>(e);
    auto* w = qobject_cast<QWidget*>(o);
    if (!w || w->window() != tela_) return false;
    // The keypad flag is masked out, so Alt with a keypad digit counts as well, while Alt together
    // with Shift or Ctrl does not.
    if ((k->modifiers() & ~Qt::KeypadModifier) != Qt::AltModifier || k->key() < Qt::Key_1 || k->key() > Qt::Key_7)
      return false;
    e->accept();
    return true;
  }

private:
  QWidget* tela_;
};


// TColor keeps red in the lowest byte, so the hexadecimal reads in the reverse order of the usual
// notation: 0x64B1FF is blue 64, green B1, red FF.
constexpr TColor kCorMarcadaVida = 0x64B1FF;  // RGB #FFB164
constexpr TColor kCorListaParVida = 0x97FFFF;  // RGB #FFFF97
constexpr TColor kCorFidelidadeVida = 0xFFEFDF;  // RGB #DFEFFF
constexpr TColor kCorPetParVida = 0xC1FFC1;

// Stands on the first tab while no account is shown; AnalisaCredito puts the text of the figures
// in its place.
const QString kAbaBrowseVida = QStringLiteral("&1 - ( Enter sobre o Nome do Cliente para Ver Débitos )");
// The first tab over the caller's default customer.
const QString kAbaPadraoVida = QStringLiteral("&1 - ( Enter sobre no Nome do Cliente para Ver Débitos )");

void corFiguraVida(QLineEdit* e, bool Vermelho) {
  e->setStyleSheet(Vermelho ? QStringLiteral("background-color: red; color: white;")
                            : QStringLiteral("background-color: lime; color: black;"));
}

// The selected and focused cell of every grid: yellow with black text.
void focoVida(TCanvas* t, TGridDrawState s) {
  // Painters call this after choosing the row's own colours, so that yellow wins. Both states are
  // required: a grid without the focus keeps its selected row in ordinary colours.
  if (!(s & gdSelected) || !(s & gdFocused)) return;
  t->Brush.Color = clYellow;
  t->Font.Color = clBlack;
}

// A static inside a function is built at its first use, so the issuing can be installed during
// start-up without depending on the order in which units are initialised.
EmissaoBoletosVida& emissaoBoletosVida() {
  static EmissaoBoletosVida e;
  return e;
}

}  // namespace

// Has to run before a TVidaCliente is built: the constructor disables the slip button when nothing
// is installed, and the button is not enabled again later.
void DefineEmissaoBoletosVida(EmissaoBoletosVida Emissao) { emissaoBoletosVida() = std::move(Emissao); }

// The order matters. The grids get their columns before the country and patient settings rename or
// hide some of them by index, and the scroll handler and formats are in place before VidaMostrar
// opens the first list.
TVidaCliente::TVidaCliente(QWidget* owner) : TForm(owner, QStringLiteral("VidaCliente")) {
  setupUi(this);
  // The customer's figures whole, however large.
  for (QWidget* w : {static_cast<QWidget*>(DbLimiteCredito), static_cast<QWidget*>(SaldoDisponivel),
                     static_cast<QWidget*>(Saldo), static_cast<QWidget*>(SaldoCorrigidoLb),
                     static_cast<QWidget*>(EdSelecionado)})
    kv::MantemInteiro(w);
  KeyPreview = true;
  // Enter and Esc mean different things in the boxes, the lists and the panels, so their own
  // handlers decide and the form's general handling is off.
  EnterMudaCampo = false;
  EscFechaModal = false;
  TZConnection* rede = &KvDb->Rede;
  for (TZQuery* z : {&Cliente, &RecPag, &Pago, &Contat, &Creditos, &ClienteFidelidade, &PetAnimal})
    z->SetConnection(rede);
  DbgCliente->SetDataSource(&DsCliente);
  DbgDebitos->SetDataSource(&DsRecPag);
  DbgPago->SetDataSource(&DsPago);
  DbgContato->SetDataSource(&DsContat);
  DbgCreditos->SetDataSource(&DsCreditos);
  // Both loyalty grids share one query, which carregaFidelidade reopens for whichever of the two
  // tabs is in front.
  DbgFidelidadeDisponivel->SetDataSource(&DsClienteFidelidade);
  DbgFidelidadeUtilizado->SetDataSource(&DsClienteFidelidade);
  DbgPetAnimal->SetDataSource(&DsPetAnimal);
  for (TDBGrid* g : {DbgCliente, DbgDebitos, DbgPago, DbgContato, DbgCreditos, DbgFidelidadeDisponivel,
                     DbgFidelidadeUtilizado, DbgPetAnimal}) {
    g->SetReadOnly(true);
    g->SetOptions(g->Options() & ~dgEditing);
  }
  // Bound controls name their column in a property: "campo" reads from the customer,
  // "campoParcela" from the current instalment, and "campo" wins if both are given. A bound
  // control with neither is left unconnected.
  for (QWidget* w : findChildren<QWidget*>()) {
    auto* ligado = dynamic_cast<TLigacaoControle*>(w);
    if (!ligado) continue;
    const QString campo = w->property("campo").toString();
    const QString parcela = w->property("campoParcela").toString();
    if (!campo.isEmpty()) {
      ligado->SetDataSource(&DsCliente);
      ligado->SetDataField(campo);
    } else if (!parcela.isEmpty()) {
      ligado->SetDataSource(&DsRecPag);
      ligado->SetDataField(parcela);
    }
  }
  // Other code addresses these columns by position: 2 and 3 are the telephones, 4 the identity, 5
  // and 6 the two tax numbers, and larguras holds a width for each of the eight. A column added or
  // moved here must be followed there.
  MontaColunasRegistro(DbgCliente, {{"fantasia", "Nome Fantasia", 260},
                                    {"nome", "Razão social", 220},
                                    {"foneresidencial", "Fone Residencial", 110},
                                    {"fonecomercial", "Fone Comercial", 110},
                                    {"identidade", "Identidade", 110},
                                    {"cpf", "CPF", 120},
                                    {"cgc", "CGC", 140},
                                    {"codigo", "Código", 90}});
  // The telephones appear only when VidaMostrar finds the telephone search switched on.
  DbgCliente->Columns()[2]->SetVisible(false);
  DbgCliente->Columns()[3]->SetVisible(false);
  MontaColunasRegistro(DbgDebitos, {{"documento", "Documento", 150},
                                    {"datadocumento", "Emissão", 80},
                                    {"formapagamento", "Forma Pagamento", 160},
                                    {"datavencimento", "Vencimento", 90},
                                    {"valorprevisto", "R$ Débito", 110},
                                    {"situacao", "Situação", 120}});
  DbgDebitos->Columns()[4]->Title.Caption = (SimboloMoeda.isEmpty() ? QStringLiteral("R$") : SimboloMoeda) + QStringLiteral(" Débito");
  MontaColunasRegistro(DbgPago, {{"documento", "Documento", 150},
                                 {"datadocumento", "Emissão", 80},
                                 {"formapagamento", "Forma Pagamento", 160},
                                 {"datavencimento", "Vencimento", 90},
                                 {"valorprevisto", "R$ Valor", 100},
                                 {"datapagamento", "Pagamento", 90},
                                 {"valorreal", "R$ Valor", 100},
                                 {"situacao", "Status", 170}});
  MontaColunasRegistro(DbgContato, {{"contato", "Nome", 220},
                                    {"cargo", "Cargo", 140},
                                    {"aniversario", "Aniversário", 80},
                                    {"telefone", "Telefone", 120},
                                    {"bairro", "Bairro", 140}});
  MontaColunasRegistro(DbgCreditos, {{"data", "Data / Hora", 140}, {"motivo", "Descrição", 420}, {"valor", "R$ Valor", 100}});
  const QList<ColunaGradeRegistro> fidelidade{{"empresa", "Empresa", 100},          {"numero", "Número", 100},
                                              {"dataprocessado", "Processado", 100}, {"valorbonus", "R$ Bônus", 90},
                                              {"dataconverssao", "Data Utilização", 110},
                                              {"valorutilizado", "R$ utilizado", 90},
                                              {"numeroutilizado", "Venda conversão", 110}};
  MontaColunasRegistro(DbgFidelidadeDisponivel, fidelidade);
  MontaColunasRegistro(DbgFidelidadeUtilizado, fidelidade);
  MontaColunasRegistro(DbgPetAnimal, {{"nome", "Nome", 160},
                                      {"nascimento", "Nascimento", 90},
                                      {"sexo", "Sexo", 40},
                                      {"raca", "Raça [F3]", 120},
                                      {"falecimento", "Morte", 90},
                                      {"pelagem", "Pelagem [F3]", 110},
                                      {"especie", "Espécie [F3]", 110}});

  // Creation: marks emptied, the choice cleared, the buttons by right.
  RemoveMarca(QStringLiteral("e"));
  ClienteEscolhido.Limpa();
  // VidaMostrar rebuilds Modo from its arguments and passes this value back in, so the setting
  // read here survives.
  Modo.CpfPrimeiro = ConfigLocalAtiva(QStringLiteral("vidaclientefocarcpf"));
  const struct {
    QAbstractButton* Botao;
    const char* Direito;
  } botoes[] = {{ImBoleto, "vidagerarboleto"},     {ImExtrato, "vidagerarextrato"},
                {ImRelatorio, "vidagerarrelatorio"}, {ImCarne, "vidagerarcarne"},
                {ImUpload, "clientenuvemver"}};
  // The settlement button is not in this table because VidaMostrar sets it by its own right.
  for (const auto& b : botoes) b.Botao->setEnabled(TemDireito(QString::fromLatin1(b.Direito)));
  // The slips need their issuing installed; the refused customer waits for the credit analysis.
  if (!emissaoBoletosVida()) ImBoleto->setEnabled(false);
  ImRecusado->setEnabled(false);
  // With machine number 12 this is the nickname followed by "(12)"; a blank number leaves the
  // nickname alone. It is passed on with settlements and projected fines.
  operador_ = ApelidoLogado + (NumeroMaquina.trimmed().isEmpty() ? QString() : u'(' + NumeroMaquina.trimmed() + u')');
  EdMulta->setText(QStringLiteral("0,00"));
  EdJuros->setText(QStringLiteral("0,00"));
  SetCaption(VidaExibirTipoCliente.isEmpty()
                 ? QStringLiteral(" Vida do Cliente com a Empresa")
                 : QStringLiteral(" Vida do Cliente com a Empresa Tipo Cliente = ") + VidaExibirTipoCliente);
  LbExtra1->setText(u' ' + (ClienteExtra1.isEmpty() ? QStringLiteral("Extra 1") : ClienteExtra1) + u':');
  LbExtra2->setText(u' ' + (ClienteExtra2.isEmpty() ? QStringLiteral("Extra 2 ") : ClienteExtra2) + u':');
  // With the country set to Angola, the identity box and column carry the NIF, and the boxes,
  // labels and columns of CPF and CNPJ disappear.
  if (pais.trimmed().toUpper() == u"ANGOLA") {
    const QString nif = AngolaNif.isEmpty() ? QStringLiteral("NIF") : AngolaNif;
    LbIdentidade->setText(nif);
    for (QWidget* w : std::initializer_list<QWidget*>{LbCPF, LbCnpj, CpfCliente, CnpjCliente}) w->setVisible(false);
    DbgCliente->Columns()[0]->Title.Caption = QStringLiteral("Nome Paciente");
    DbgCliente->Columns()[4]->Title.Caption = nif;
    DbgCliente->Columns()[5]->SetVisible(false);
    DbgCliente->Columns()[6]->SetVisible(false);
  }
  // rotuloNome reads the text of LbFantasia, so the wording set here also turns up inside the
  // messages.
  if (ConfigLocalAtiva(QStringLiteral("paisvidatitular"))) {
    SetCaption(QStringLiteral(" Situação dos Pacientes"));
    LbFantasia->setText(QStringLiteral("Digite [Nome Paciente] + Enter"));
    LbRazaoSocial->setText(QStringLiteral("Digite [Nome Titular] + Enter"));
    DbgCliente->Columns()[0]->Title.Caption = QStringLiteral("Nome Paciente");
    DbgCliente->Columns()[1]->Title.Caption = QStringLiteral("Nome Titular");
  }
  incluirCliente_ = TemDireito(QStringLiteral("AeiIncluirCliente"));
  // Read once; it decides whether the instalments, the payments and the projection box may be seen
  // at all.
  direitoFinanceiro_ = TemDireito(QStringLiteral("vidaverfinanceiro"));
  // Hidden until Alt+7 is pressed.
  Page->setTabVisible(Page->indexOf(PgAnimal), false);
  for (QLabel* l : {LbFantasia, LbRazaoSocial, LbDoc, LbCodigo, LbIdentidade, LbCPF, LbCnpj, LbSelecionado}) {
    l->setAutoFillBackground(true);
    l->setStyleSheet(QStringLiteral("background-color: %1; color: %2;")
                         .arg(kv::CorQt(Variaveis->CorSolida.Color).name(),
                              kv::CorQt(Variaveis->CorSolida.FontColor).name()));
  }

  // Searches: every box and the list share one key handler.
  for (QObject* w : std::initializer_list<QObject*>{NomePesquisaCliente, RazaoSocialCliente, DocumentoFinanceiro,
                                                    CodigoCliente, IdentidadeCliente, CpfCliente, CnpjCliente,
                                                    DbgCliente}) {
    auto* ctl = static_cast<QWidget*>(w);
    kv::Eventos(ctl)->OnKeyPress = [this](QObject* s, QChar& Key) { teclaBusca(s, Key); };
    // Entering a search box begins a new search, so the account on display is put away. The list
    // is left out on purpose: Enter there must still find the account shown, or the customer could
    // never be chosen from it.
    if (w != DbgCliente) {
      kv::Eventos(ctl)->OnEnter = [this](QObject*) {
        if (contaMostrada_) escondeConta();
      };
      kv::Eventos(ctl)->OnClick = [this](QObject* s) { AtivarClick(s); };
    }
  }
  for (TDBGrid* g : {DbgDebitos, DbgPago, DbgContato, DbgCreditos, DbgFidelidadeDisponivel, DbgFidelidadeUtilizado}) {
    // Clearing Key tells the grid that the key has been used, so it does not act on it a second
    // time.
    kv::Eventos(g)->OnKeyPress = [this, g](QObject*, QChar& Key) {
      if (Key == QChar(27)) {
        Key = QChar();
        SaidaClienteClick();
      } else if (Key == u'\t') {  // back to the customer list
        Key = QChar();
        DbgCliente->setFocus();
      } else if (Key == u' ' && g == DbgDebitos) {
        Key = QChar();
        // FindField gives null where FieldByName would insist on the field, so Space on a list not
        // yet opened, or on an empty one, marks nothing.
        if (TField* f = RecPag.FindField(QStringLiteral("recno")); f && !RecPag.IsEmpty()) MarcaParcela(f->AsString());
      }
    };
  }
  // The commercial address is typed on the signature page: Enter walks the
  // boxes, the postal code last, whose Enter writes them to the customer.
  setTabOrder(DbEnderecoComercial, DbComplementoComercial);
  setTabOrder(DbComplementoComercial, DbCidadeComercial);
  setTabOrder(DbCidadeComercial, DbBairroComercial);
  setTabOrder(DbBairroComercial, DbCepComercial);
  for (QLineEdit* e :
       {DbEnderecoComercial, DbComplementoComercial, DbCepComercial, DbCidadeComercial, DbBairroComercial})
    kv::Eventos(e)->OnKeyPress = [this, e](QObject*, QChar& Key) {
      if (Key == QChar(27)) {
        Key = QChar();
        SaidaClienteClick();
      } else if (Key == QChar(13)) {
        Key = QChar();
        if (e == DbCepComercial) GravaEnderecoComercial();
        else focusNextChild();
      }
    };
  // A double click only copies the name into the box; opening the account still takes Enter.
  kv::Eventos(DbgCliente)->OnDblClick = [this](QObject*) { NomePesquisaCliente->setText(fantasiaAtual()); };
  kv::Eventos(DbgDebitos)->OnDblClick = [this](QObject*) {
    if (TField* f = RecPag.FindField(QStringLiteral("recno")); f && !RecPag.IsEmpty()) MarcaParcela(f->AsString());
  };
  // The rates: the value on entering is the one a change is compared with;
  // Enter goes from the fine to the interest and on to the instalments.
  kv::Eventos(EdMulta)->OnEnter = [this](QObject*) { multaAnterior_ = EdMulta->text(); };
  kv::Eventos(EdJuros)->OnEnter = [this](QObject*) { jurosAnterior_ = EdJuros->text(); };
  kv::Eventos(EdMulta)->OnExit = [this](QObject*) { TaxaSaida(true); };
  kv::Eventos(EdJuros)->OnExit = [this](QObject*) { TaxaSaida(false); };
  for (QLineEdit* e : {EdMulta, EdJuros})
    kv::Eventos(e)->OnKeyPress = [this, e](QObject*, QChar& Key) {
      // Runs before the test for Enter so that the keypad's dot becomes the decimal comma that the
      // rates are typed with.
      kv::VirgulaDoTecladoNumerico(Key);
      if (Key != QChar(13)) return;
      Key = QChar();
      (e == EdMulta ? static_cast<QWidget*>(EdJuros) : DbgDebitos)->setFocus();
    };
  connect(ImBaixa, &QAbstractButton::clicked, this, kv::protegido([this](bool) { BaixaClick(); }));
  connect(ImExtrato, &QAbstractButton::clicked, this, kv::protegido([this](bool) { ExtratoClick(); }));
  connect(ImBoleto, &QAbstractButton::clicked, this, kv::protegido([this](bool) { BtBoletoClick(); }));
  connect(ImRecusado, &QAbstractButton::clicked, this, kv::protegido([this](bool) { RejeitadoClick(); }));
  connect(ImUpload, &QAbstractButton::clicked, this, kv::protegido([this](bool) { DocumentoClick(); }));
  connect(ImFatura, &QAbstractButton::clicked, this, kv::protegido([this](bool) { FaturaClick(); }));
  connect(ImContrato, &QAbstractButton::clicked, this, kv::protegido([this](bool) {
            if (Cliente.Active() && !Cliente.IsEmpty())
              AbreContrato(this, Cliente.FieldByName(QStringLiteral("recno"))->AsString());
          }));
  connect(ImRelatorio, &QAbstractButton::clicked, this, kv::protegido([this](bool) { RelatoClick(); }));
  connect(ImCarne, &QAbstractButton::clicked, this, kv::protegido([this](bool) { CarneClick(); }));
  // activated answers only to a choice by the user; an entry selected by code does not come
  // through here.
  connect(CbTipoCarne, &QComboBox::activated, this, kv::protegido([this](int) { CarneTipoClick(); }));
  connect(SigaImprimeCarne, &QAbstractButton::clicked, this, kv::protegido([this](bool) { CarneSigaClick(); }));
  connect(SaidaImprimeCarne, &QAbstractButton::clicked, this, kv::protegido([this](bool) { SaidaCarne(); }));
  // In the printer list Enter prints and Esc leaves; in the date and sale Esc leaves.
  for (QWidget* w : {static_cast<QWidget*>(NomeImpressora), static_cast<QWidget*>(CarneEmissao),
                     static_cast<QWidget*>(CarneVenda), static_cast<QWidget*>(CbTipoCarne)})
    kv::Eventos(w)->OnKeyPress = [this, w](QObject*, QChar& Key) {
      if (Key == QChar(27)) {
        Key = QChar();
        SaidaCarne();
      } else if (Key == QChar(13)) {
        Key = QChar();
        if (w == NomeImpressora) CarneSigaClick();
        else if (w == CbTipoCarne) CarneEmissao->setFocus();
      } else if (w == NomeImpressora) {
        // Other characters are swallowed, so typing a letter does not jump to another printer.
        Key = QChar();
      }
    };
  connect(RelatoSiga, &QAbstractButton::clicked, this, kv::protegido([this](bool) { RelatoSigaClick(); }));
  connect(RelatoSaida, &QAbstractButton::clicked, this, kv::protegido([this](bool) { SaidaRelatorio(); }));
  for (QLineEdit* e : {InicioRelato, FimRelato})
    kv::Eventos(e)->OnKeyPress = [this, e](QObject*, QChar& Key) {
      if (Key == QChar(27)) {
        Key = QChar();
        SaidaRelatorio();
      } else if (Key == QChar(13)) {
        Key = QChar();
        if (e == InicioRelato)
          FimRelato->setFocus();
        else
          RelatoSigaClick();
      }
    };
  // clicked is not emitted by setChecked, so the places that untick the box in code do not run
  // ProjetarClick again.
  connect(CkProjetar, &QAbstractButton::clicked, this, kv::protegido([this](bool b) { ProjetarClick(b); }));
  // This button stands for Enter on the list and goes through the same two steps, showing first
  // and choosing next.
  ImSiga->setEnabled(true);
  connect(ImSiga, &QAbstractButton::clicked, this, kv::protegido([this](bool) { enter(DbgCliente); }));
  connect(SaidaCliente, &QAbstractButton::clicked, this, kv::protegido([this](bool) { SaidaClienteClick(); }));
  connect(ImSelecionar, &QAbstractButton::clicked, this, kv::protegido([this](bool) { SelecionarClick(); }));
  connect(ImAcessoCompleto, &QAbstractButton::clicked, this, kv::protegido([this](bool) { AcessoCompletoClick(); }));
  connect(Page, &QTabWidget::currentChanged, this, kv::protegido([this](int) { PageChange(); }));
  connect(PgFidelidadeTotal, &QTabWidget::currentChanged, this, kv::protegido([this](int) { carregaFidelidade(); }));
  DbgPago->OnTitleClick = [this](TColumn* c) {
    if (c) PagoTitulo(c->Index(), c->FieldName());
  };
  LbMulta->setBuddy(EdMulta);
  LbJuros->setBuddy(EdJuros);
  // Amounts with thousands and two decimals, dates as the grids show them.
  const auto formatos = [](TZQuery& z, std::vector<std::pair<const char*, const char*>> lista) {
    // The formats are applied again at each opening, and a column that a query does not bring is
    // passed over. The list is moved into the handler because it must outlive this constructor.
    z.AfterOpen = [lista = std::move(lista)](TDataSet* d) {
      for (const auto& [campo, formato] : lista)
        if (TField* f = d->FindField(QString::fromLatin1(campo))) f->SetDisplayFormat(QString::fromLatin1(formato));
    };
  };
  formatos(RecPag, {{"datadocumento", "dd/mm/yy"}, {"datavencimento", "dd/mm/yyyy"}, {"valorprevisto", "#,##0.00"}});
  formatos(Pago, {{"datadocumento", "dd/mm/yy"},
                  {"datavencimento", "dd/mm/yyyy"},
                  {"datapagamento", "dd/mm/yyyy"},
                  {"valorprevisto", "#,##0.00"},
                  {"valorreal", "#,##0.00"}});
  formatos(Creditos, {{"data", "dd/mm/yyyy hh:nn"}, {"valor", "#,##0.00"}});
  formatos(ClienteFidelidade, {{"dataprocessado", "dd/mm/yyyy"},
                               {"dataconverssao", "dd/mm/yyyy"},
                               {"valorbonus", "#,##0.00"},
                               {"valorutilizado", "#,##0.00"}});
  formatos(PetAnimal, {{"nascimento", "dd/mm/yyyy"}, {"falecimento", "dd/mm/yyyy"}});
  // Only movement outside a reopening counts as scrolling. abreLista and the others that raise
  // reabrindo_ call clienteMudou(false) themselves or keep the customer as it was.
  Cliente.AfterScroll = [this](TDataSet*) {
    if (!reabrindo_) clienteMudou(true);
  };

  // Paint: the list's even rows, the instalments by situation and mark, the
  // payments by status, credits by sign, the bonus and the pets.
  DbgCliente->OnDrawColumnCell = [this](QObject*, const QRect& r, int col, TColumn* c, TGridDrawState s) {
    // The stripe follows the parity of recno, not the position in the list, so neighbours may
    // share a colour: 12 and 14 get it, 13 does not.
    TCanvas* t = DbgCliente->Canvas();
    if (TField* f = Cliente.FindField(QStringLiteral("recno")); f && f->AsLargeInt() % 2 == 0)
      t->Brush.Color = kCorListaParVida;
    focoVida(t, s);
    DbgCliente->DefaultDrawColumnCell(r, col, c, s);
  };
  DbgDebitos->OnDrawColumnCell = [this](QObject*, const QRect& r, int col, TColumn* c, TGridDrawState s) {
    TCanvas* t = DbgDebitos->Canvas();
    const QString sit = RecPag.FieldByName(QStringLiteral("situacao"))->AsString();
    t->Brush.Color = clWhite;
    t->Font.Color = clBlack;
    if (sit == u"Vencido") t->Font.Color = clRed;
    else if (sit == u"A Vencer") t->Font.Color = clGreen;
    else if (sit == u"Lista Negra") {
      t->Brush.Color = clRed;
      t->Font.Color = clYellow;
    }
    // The colours are laid in order of weight: the situation first, the mark over it, the focused
    // cell over both. A marked overdue instalment therefore has black text, not red.
    const bool marcada = PosicaoMarca(RecPag.FieldByName(QStringLiteral("recno"))->AsString()) >= 0;
    if (marcada) {
      t->Brush.Color = kCorMarcadaVida;
      t->Font.Color = clBlack;
    }
    focoVida(t, s);
    // The document shows whether the instalment is marked, its text beside the picture.
    if (c && c->FieldName().compare(u"documento", Qt::CaseInsensitive) == 0 && Variaveis) {
      // The whole cell is filled first, since the text is drawn only from 34 pixels on and the
      // strip with the picture would otherwise keep its old content.
      t->FillRect(r);
      const QImage& figura = (marcada ? Variaveis->ImTrue : Variaveis->ImFalse).Picture();
      // The picture is at most 24 pixels and leaves a pixel above and below: a row of 20 gives 18,
      // placed 1 pixel down. In a row too low for it nothing is drawn.
      const int lado = std::min(24, r.height() - 2);
      if (!figura.isNull() && lado > 0)
        t->Draw(r.left() + 5, r.top() + (r.height() - lado) / 2,
                QPixmap::fromImage(figura).scaled(lado, lado, Qt::KeepAspectRatio, Qt::SmoothTransformation));
      DbgDebitos->DefaultDrawColumnCell(r.adjusted(34, 0, 0, 0), col, c, s);
      return;
    }
    DbgDebitos->DefaultDrawColumnCell(r, col, c, s);
  };
  DbgPago->OnDrawColumnCell = [this](QObject*, const QRect& r, int col, TColumn* c, TGridDrawState s) {
    TCanvas* t = DbgPago->Canvas();
    // The status is compared by its beginning, so text that follows the first word does not change
    // the colour.
    const QString st = Pago.FieldByName(QStringLiteral("situacao"))->AsString();
    t->Brush.Color = clWhite;
    t->Font.Color = clBlack;
    if (st.startsWith(u"Ótimo")) t->Brush.Color = clAqua;
    else if (st.startsWith(u"Pontual")) t->Brush.Color = clLime;
    else if (st.startsWith(u"Atraso")) t->Font.Color = clRed;
    focoVida(t, s);
    DbgPago->DefaultDrawColumnCell(r, col, c, s);
  };
  DbgCreditos->OnDrawColumnCell = [this](QObject*, const QRect& r, int col, TColumn* c, TGridDrawState s) {
    TCanvas* t = DbgCreditos->Canvas();
    t->Brush.Color = clWhite;
    // A movement of exactly zero counts with the credits and is blue.
    t->Font.Color = Creditos.FieldByName(QStringLiteral("valor"))->AsFloat() >= 0 ? clBlue : clRed;
    focoVida(t, s);
    DbgCreditos->DefaultDrawColumnCell(r, col, c, s);
  };
  for (TDBGrid* g : {DbgFidelidadeDisponivel, DbgFidelidadeUtilizado}) {
    g->OnDrawColumnCell = [this, g](QObject*, const QRect& r, int col, TColumn* c, TGridDrawState s) {
      TCanvas* t = g->Canvas();
      // The stripe goes by position here, because both tabs list a single query in its own order.
      t->Brush.Color = ClienteFidelidade.RecNo() % 2 == 0 ? kCorFidelidadeVida : clWhite;
      t->Font.Color = clBlack;
      focoVida(t, s);
      g->DefaultDrawColumnCell(r, col, c, s);
    };
  }
  DbgPetAnimal->OnDrawColumnCell = [this](QObject*, const QRect& r, int col, TColumn* c, TGridDrawState s) {
    TCanvas* t = DbgPetAnimal->Canvas();
    t->Brush.Color = PetAnimal.RecNo() % 2 == 0 ? kCorPetParVida : clWhite;
    t->Font.Color = clBlack;
    // A date of death, when filled in, strikes the pet's line through in red; the font is only
    // changed for such rows.
    if (!PetAnimal.FieldByName(QStringLiteral("falecimento"))->AsString().trimmed().isEmpty()) {
      t->Font.Color = clRed;
      t->Font.Style = fsBold | fsItalic | fsStrikeOut;
    }
    focoVida(t, s);
    DbgPetAnimal->DefaultDrawColumnCell(r, col, c, s);
  };

  // Alt+1 to Alt+7 belong to the screen's keys below (each tab's own focus and
  // conditions), not to the tabs' mnemonics, which would only switch the page.
  installEventFilter(new FiltroAbasVida(this));
  // The screen's keys.
  OnKeyDown = [this](QObject*, int& Key, TShiftState Shift) {
    QWidget* foco = focusWidget();
    // Ctrl+Delete is the customary grid key for deleting a record, so it is used up here before
    // any list can take it.
    if (Key == VK_DELETE && (Shift & ssCtrl)) {
      Key = 0;
      return;
    }
    if (Key == VK_DOWN && !(Shift & ssAlt) && qobject_cast<QLineEdit*>(foco) && PnTopo->isAncestorOf(foco)) {
      Key = 0;
      DbgCliente->setFocus();
      return;
    }
    // Only on the first row: further down, Up keeps moving through the list. The focus goes back
    // to the box where this installation starts its searches.
    if (Key == VK_UP && foco == DbgCliente && Cliente.RecNo() <= 1) {
      Key = 0;
      (Modo.CpfPrimeiro ? CpfCliente : NomePesquisaCliente)->setFocus();
      return;
    }
    if (Key == VK_UP && (foco == DbgDebitos || foco == DbgPago || foco == DbgContato) &&
        static_cast<TDBGrid*>(foco)->DataSet()->RecNo() <= 1) {
      Key = 0;
      DbgCliente->setFocus();
      return;
    }
    if (Key == VK_TAB && foco == DbgCliente) {
      Key = 0;
      DbgDebitos->setFocus();
      return;
    }
    // Everything below needs Alt. Key is cleared before the choice is made, so a combination
    // without a case of its own is used up as well; k keeps its value.
    if (!(Shift & ssAlt)) return;
    const int k = Key;
    Key = 0;
    // A hidden tab is neither opened nor given the focus. The focus is set after the page changes,
    // because a control on a page behind cannot take it.
    const auto aba = [this](QWidget* p, QWidget* foco2) {
      const int i = Page->indexOf(p);
      if (!Page->isTabVisible(i)) return;
      Page->setCurrentIndex(i);
      if (foco2) foco2->setFocus();
    };
    switch (k) {
      case 'J': EdJuros->setFocus(); break;
      case 'T':
        // A letter works only on the debts tab and only while its button is enabled, so the
        // keyboard follows the same rights as the mouse.
        if (Page->currentWidget() == PgDebitos && ImExtrato->isEnabled()) ExtratoClick();
        break;
      case 'R':
        if (Page->currentWidget() == PgDebitos && ImRelatorio->isEnabled()) RelatoClick();
        break;
      case 'E':
        if (Page->currentWidget() == PgDebitos && ImCarne->isEnabled()) CarneClick();
        break;
      case 'M': EdMulta->setFocus(); break;
      case '1': aba(PgDebitos, DbgDebitos); break;
      case '2': aba(PgPago, DbgPago); break;
      case '3': aba(PgContatos, DbgContato); break;
      case '4': aba(PgAssinatura, DbEnderecoComercial); break;
      case '5': aba(PgCreditos, DbgCreditos); break;
      case '6': aba(PgFidelidade, nullptr); break;
      case '7':
        // The tab has to be made visible first, as aba refuses a hidden one. Opening it makes
        // PageChange raise petInstalado_.
        Page->setTabVisible(Page->indexOf(PgAnimal), true);
        aba(PgAnimal, DbgPetAnimal);
        break;
      case 'S':
        if (Page->currentWidget() == PgDebitos && ImSelecionar->isEnabled()) SelecionarClick();
        break;
      case 'A':
        if (Page->currentWidget() == PgDebitos && ImAcessoCompleto->isEnabled()) AcessoCompletoClick();
        break;
      case 'X':
        if (Page->currentWidget() == PgDebitos && ImBaixa->isEnabled()) BaixaClick();
        break;
      case 'B':
        if (Page->currentWidget() == PgDebitos && ImBoleto->isEnabled()) BtBoletoClick();
        break;
      case 'U':
        if (Page->currentWidget() == PgDebitos && ImRecusado->isEnabled()) RejeitadoClick();
        break;
      default: break;
    }
  };
  // The list's columns follow the window's width.
  OnResize = [this](QObject*) { larguras(); };
  OnClose = [this](QObject*, TCloseAction&) {
    // The marks live in Variaveis and outlast this screen; left behind, they would be offered to
    // whatever uses them next.
    RemoveMarca(QStringLiteral("e"));
    for (TZQuery* z : {&Cliente, &ClienteFidelidade, &RecPag, &Pago, &Contat}) z->Close();
  };
}

TVidaCliente::~TVidaCliente() = default;

// A closed list and an empty one both give an empty text, so callers test only the name. The
// payments, contacts, loyalty and credit queries are all made with this trade name.
QString TVidaCliente::fantasiaAtual() const {
  if (!Cliente.Active() || Cliente.IsEmpty()) return QString();
  TField* f = Cliente.FindField(QStringLiteral("fantasia"));
  return f ? f->AsString().trimmed() : QString();
}

void TVidaCliente::GravaEnderecoComercial() {
  if (!Cliente.Active() || Cliente.IsEmpty()) return;
  const qint64 recno = Cliente.FieldByName(QStringLiteral("recno"))->AsLargeInt();
  // Writing may move the list, and the scroll handler would then hide the account. The flag is
  // lowered on failure too, otherwise the list would stop reacting to the user for good.
  reabrindo_ = true;
  try {
    // The bound boxes may already have put the record in edit, so Edit is called only from
    // browsing; UpdateRecord then brings in what the boxes hold before the posting.
    if (Cliente.State() == dsBrowse) Cliente.Edit();
    Cliente.UpdateRecord();
    Cliente.Post();
  } catch (...) {
    reabrindo_ = false;
    throw;
  }
  reabrindo_ = false;
  // The recno was read before the write, so the list returns to the same customer even if the
  // posting moved it.
  Cliente.Locate(QStringLiteral("recno"), recno);
  MostraMensagem(ApelidoLogado + QStringLiteral(", Gravado informação em Cliente !!!"), QStringLiteral("Atenção..."),
                 QStringLiteral("ERRO"), 0, clRed, 0, 0);
  Page->setCurrentWidget(PgDebitos);
  DbgCliente->setFocus();
}

// Like fantasiaAtual, but for any column; a column that the current query lacks also gives an
// empty text instead of an error.
QString TVidaCliente::campoCliente(const QString& Campo) const {
  if (!Cliente.Active() || Cliente.IsEmpty()) return QString();
  TField* f = Cliente.FindField(Campo);
  return f ? f->AsString().trimmed() : QString();
}

bool TVidaCliente::sistemaDental() {
  return SistemaEmExecucao() == QLatin1String("Dental Kelvor");
}

QString TVidaCliente::rotuloNome() const { return LbFantasia->text(); }

// The single table between the boxes and the CaixaVida values of the rules. caixaDe searches it in
// reverse, so a new box needs a case here and an entry there.
QLineEdit* TVidaCliente::caixa(CaixaVida c) const {
  switch (c) {
    case CaixaVida::Nome: return NomePesquisaCliente;
    case CaixaVida::RazaoSocial: return RazaoSocialCliente;
    case CaixaVida::Documento: return DocumentoFinanceiro;
    case CaixaVida::Codigo: return CodigoCliente;
    case CaixaVida::Identidade: return IdentidadeCliente;
    case CaixaVida::Cpf: return CpfCliente;
    case CaixaVida::Cnpj: return CnpjCliente;
  }
  return NomePesquisaCliente;
}

// c is written only when the control is one of the boxes, so callers must test the result before
// using it.
bool TVidaCliente::caixaDe(QObject* w, CaixaVida& c) const {
  for (CaixaVida x : {CaixaVida::Nome, CaixaVida::RazaoSocial, CaixaVida::Documento, CaixaVida::Codigo,
                      CaixaVida::Identidade, CaixaVida::Cpf, CaixaVida::Cnpj})
    if (caixa(x) == w) {
      c = x;
      return true;
    }
  return false;
}

void TVidaCliente::aviso(const QString& Texto, const QString& Titulo, const QString& Tipo, QWidget* Foco) {
  MostraMensagem(Texto, Titulo, Tipo, 0, clRed, 0, 0);
  if (Foco) Foco->setFocus();
}

// True means that the notice has been shown and the caller must stop. With no customer in the list
// there is nothing to refuse and the answer is false.
bool TVidaCliente::recusaForaDoPerfil(QWidget* Foco) {
  if (!Cliente.Active() || Cliente.IsEmpty() ||
      !ForaDoPerfilVida(Cliente.FieldByName(QStringLiteral("tipocli"))->AsString()))
    return false;
  aviso(ApelidoLogado + QStringLiteral(", [") + rotuloNome() + QStringLiteral("] fora do perfil da configuração !!!"),
        QStringLiteral("Atenção"), QStringLiteral("OK"), Foco);
  return true;
}

// Searches open the list through here. Scroll events are silenced during the opening;
// clienteMudou(false) then refreshes the pictures once without hiding the account. The result
// tells whether a customer was found.
bool TVidaCliente::abreLista(const QString& Sql) {
  reabrindo_ = true;
  AbreConsulta(&Cliente, &KvDb->Rede, Sql);
  reabrindo_ = false;
  larguras();
  clienteMudou(false);
  return Cliente.Active() && !Cliente.IsEmpty();
}

void TVidaCliente::larguras() {
  FormataTituloGrade(DbgCliente, Variaveis->CorSolida.Color, Variaveis->CorSolida.FontColor, -1);
  // The widths are percentages of the visible width: at 1000 pixels the first column takes 300, or
  // 250 with the telephones showing. Below 600 the sum is still made with 600, so the columns stay
  // legible and the grid scrolls.
  const int w = qMax(DbgCliente->viewport()->width(), 600);
  static const int normal[] = {30, 14, 0, 0, 13, 14, 16, 10};
  static const int fone[] = {25, 14, 10, 10, 8, 10, 10, 7};
  for (int i = 0; i < DbgCliente->Columns().Count() && i < 8; ++i)
    DbgCliente->Columns()[i]->SetWidth(w * (Modo.Telefone ? fone[i] : normal[i]) / 100);
}

void TVidaCliente::mostraFigura(QLabel* Rotulo, TDataSet* Dados, const char* Campo) {
  TField* f = Dados && Dados->Active() && !Dados->IsEmpty() ? Dados->FindField(QString::fromLatin1(Campo)) : nullptr;
  // The pixmap starts empty and is set in any case, so a customer without a picture does not keep
  // the one shown before.
  QPixmap p;
  if (f) p.loadFromData(f->AsBytes());
  Rotulo->setPixmap(p);
}

// Rolagem separates a scroll of the list from a reopening by code; only a scroll may put the
// account away.
void TVidaCliente::clienteMudou(bool Rolagem) {
  mostraFigura(ImFoto, &Cliente, "foto");
  mostraFigura(ImAssinatura, &Cliente, "assinatura");
  if (!petInstalado_) return;
  // Once the animal tab was shown: the pets follow the list there; elsewhere
  // scrolling the list returns to browsing.
  if (Page->currentWidget() == PgAnimal) {
    TField* id = Cliente.FindField(QStringLiteral("id_cliente"));
    AbreConsulta(&PetAnimal, &KvDb->Rede, SqlPetsVida(id && !Cliente.IsEmpty() ? id->AsString() : QString()));
    FormataTituloGrade(DbgPetAnimal, clMaroon, clWhite, 0);
    mostraFigura(ImAnimal, &PetAnimal, "foto");
  } else if (contaMostrada_ && Rolagem) {
    escondeConta();
  }
}

// The instalments are hidden, not closed: RecPag may still hold the former customer's rows. That
// is why the settlement, statement, slip and selection handlers test contaMostrada_ before
// touching them.
void TVidaCliente::escondeConta() {
  contaMostrada_ = false;
  Page->setTabText(Page->indexOf(PgDebitos), kAbaBrowseVida);
  DbgDebitos->setVisible(false);
  CkProjetar->setVisible(false);
  PnSaldo->setVisible(false);
}

// A new account begins without the rates released for the previous one and with the projection
// unticked. AnalisaCredito then brings the figures and the instalments, and PageChange refreshes
// the tab in front, which may not be the debts.
void TVidaCliente::mostraConta() {
  contaMostrada_ = true;
  taxasLiberadas_ = false;
  CkProjetar->setChecked(false);
  DbgDebitos->setVisible(direitoFinanceiro_);
  CkProjetar->setVisible(direitoFinanceiro_);
  AnalisaCredito(true);
  PageChange();
}

// Sets the mode, finds the customer the caller named, runs the screen modally and returns the
// choice. The modal result is not passed on; the content of ClienteEscolhido is the whole answer.
TClienteEscolhido TVidaCliente::VidaMostrar(const QString& NomeCliente, const QString& EmpresaCliente,
                                            const QString& ClientePadrao, const QString& OrigemChamada,
                                            const QString& TipoCadastro, const QString& ContextoChamada) {
  const bool telefone = ConfigRedeAtiva(QStringLiteral("vidaclientebuscatelefone"));
  Modo = ModoVidaCliente(TipoCadastro, ClientePadrao, EmpresaCliente, OrigemChamada, ContextoChamada, telefone,
                         Modo.CpfPrimeiro);
  if (Modo.Potencial) SetCaption(QStringLiteral("Cliente Potencial"));
  ImBaixa->setEnabled(TemDireito(QStringLiteral("geralestbaixarecebimento")));
  DbgPago->setVisible(direitoFinanceiro_);
  DbgDebitos->setVisible(direitoFinanceiro_);
  CkProjetar->setVisible(direitoFinanceiro_);
  NomePesquisaCliente->setText(NomeCliente.trimmed().toUpper());
  // The last argument selects the second form of the opening query, tried only when the first
  // finds nothing and a name was given.
  if (!abreLista(SqlAberturaVida(Modo, NomeCliente, false)) && !NomeCliente.trimmed().isEmpty())
    abreLista(SqlAberturaVida(Modo, NomeCliente, true));
  if (telefone) {
    // The same two boxes now search the telephones. Only their labels change here; Modo was given
    // the same setting and holds the columns they look in.
    LbCPF->setText(QStringLiteral("Fone Residen"));
    LbCnpj->setText(QStringLiteral("Fone Comercial"));
    DbgCliente->Columns()[2]->SetVisible(true);
    DbgCliente->Columns()[3]->SetVisible(true);
  }
  larguras();
  escondeConta();
  // The caller's default customer, found or not: the first tab tells how to
  // see the debts of another.
  if (Modo.EhPadrao(NomeCliente))
    Page->setTabText(Page->indexOf(PgDebitos), kAbaPadraoVida);
  // The dental clinic reads the health plan where a shop reads the activity.
  if (sistemaDental()) LbAtividade->setText(QStringLiteral(" Plano Saúde:"));
  Page->setCurrentIndex(0);
  // Case and quotes do not count in the comparison, and an empty name is never an exact match.
  const bool exato = !NomeCliente.trimmed().isEmpty() &&
                     MaiusculoSemAspas(fantasiaAtual()) == MaiusculoSemAspas(NomeCliente);
  if (exato) {
    // The account opens at once (the exact-name search), unless the customer is
    // outside the profile the settings show.
    if (!abreLista(SqlEnterVida(CaixaVida::Nome, Modo, NomePesquisaCliente->text())))
      abreLista(SqlAberturaVida(Modo, NomeCliente, false));
    // A customer outside the profile gets the notice and the account stays hidden, but the screen
    // still opens so that another can be searched for.
    if (!recusaForaDoPerfil(nullptr)) mostraConta();
    if (Modo.EhPadrao(NomeCliente)) {
      // The caller's default customer: its list is loaded (at most 100) but the
      // figures and the instalments stay hidden.
      escondeConta();
      Page->setTabText(Page->indexOf(PgDebitos), kAbaPadraoVida);
    }
  }
  if (Cliente.Active() && !Cliente.IsEmpty()) SetActiveControl(DbgCliente);
  else SetActiveControl(Modo.CpfPrimeiro ? static_cast<QWidget*>(CpfCliente) : NomePesquisaCliente);
  SetWindowState(wsMaximized);
  ShowModal();
  return ClienteEscolhido;
}

// The on-screen keyboard opens near the box, and when AbreTeclado returns true the search runs as
// if Enter had been pressed.
void TVidaCliente::AtivarClick(QObject* Sender) {
  auto* e = qobject_cast<QLineEdit*>(Sender);
  if (!e) return;
  const QPoint canto = e->mapToGlobal(QPoint(0, 0));
  if (AbreTeclado(e, canto.y(), canto.x() - 50, QStringLiteral("N"), QStringLiteral("A"))) enter(e);
}

// Searches while the user types. It runs before the character reaches the box, so the text to
// search for has to be put together here from the box's content, the cursor and the key.
void TVidaCliente::teclaBusca(QObject* Origem, QChar& Key) {
  if (Key == QChar(27)) {
    Key = QChar();
    SaidaClienteClick();
    return;
  }
  if (Key == u'\r' || Key == u'\n') {
    Key = QChar();
    enter(Origem);
    return;
  }
  // The text of this box is handed to the customer register when a new one is opened, so a number
  // left from an earlier search must not stay while something else is being looked for.
  if (Origem != CpfCliente && !Modo.CpfPrimeiro) CpfCliente->clear();
  // Backspace, letters typed on the list and control characters start no search.
  if (Key == QChar(8) || Origem == DbgCliente || !Key.isPrint()) return;
  Key = Key.toUpper();
  CaixaVida c;
  if (!caixaDe(Origem, c)) return;
  QLineEdit* e = caixa(c);
  // The box already holds the whole name of the current customer, so the list is not reopened for
  // one more key.
  if (c == CaixaVida::Nome && MaiusculoSemAspas(fantasiaAtual()) == MaiusculoSemAspas(e->text())) return;
  QString texto = e->text();
  // With "CSA", the cursor after the C and the key A, the search is for "CASA". With the whole
  // text selected the key replaces it, and the search is for that key alone.
  texto.insert(qBound(0, e->cursorPosition(), int(texto.size())), Key);
  if (e->hasSelectedText()) texto = e->text().left(e->selectionStart()) + Key;
  // An empty query means that this box and text call for no search during typing; the list is left
  // as it is.
  const QString sql = SqlDigitacaoVida(c, Modo, texto);
  if (!sql.isEmpty()) abreLista(sql);
}

// The CNPJ and the identity go on to SigaClienteClick once found, while the other boxes leave the
// focus on the list for the user to pick. Each break leads to regraDez, which carries on with the
// name box instead.
void TVidaCliente::enter(QObject* Origem) {
  if (Origem == DbgCliente) {
    // Marks made for the customer shown before must not pass to this one; SomaMarca then brings
    // the selected total in line.
    RemoveMarca(QStringLiteral("e"));
    SomaMarca();
    // The account is already on display, so this Enter is the one that chooses the customer.
    if (contaMostrada_) {
      NomePesquisaCliente->setText(fantasiaAtual());
      SigaClienteClick();
      return;
    }
    regraDez(true);
    return;
  }
  CaixaVida c;
  if (!caixaDe(Origem, c)) return;
  QLineEdit* e = caixa(c);
  const QString texto = e->text().trimmed();
  const QString login = ApelidoLogado;
  switch (c) {
    case CaixaVida::Cpf:
      // Text that BuscaDocumentoVida does not accept is not searched for here and falls to
      // regraDez.
      if (!BuscaDocumentoVida(texto)) break;
      if (!abreLista(SqlEnterVida(c, Modo, texto)))
        return aviso(login + QStringLiteral(", ") + Modo.ColunaCpf + QStringLiteral(" não encontrado."),
                     QStringLiteral("Atenção"), QStringLiteral("OK"), e);
      DbgCliente->setFocus();
      return;
    case CaixaVida::Cnpj: {
      if (!BuscaDocumentoVida(texto)) break;
      // The waiting notice is ended by the call with an empty text, made before the result is
      // looked at so that it goes whether or not a customer was found.
      MostraAlerta(QStringLiteral("Localizando ") + Modo.ColunaCnpj + QStringLiteral(", Aguarde..."));
      const bool achou = abreLista(SqlDocumentoExatoVida(Modo, Modo.ColunaCnpj, texto));
      MostraAlerta(QString());
      if (!achou)
        return aviso(login + QStringLiteral(", ") + Modo.ColunaCnpj + QStringLiteral(" não encontrado."),
                     QStringLiteral("Atenção"), QStringLiteral("OK"), e);
      NomePesquisaCliente->setText(fantasiaAtual());
      SigaClienteClick();
      return;
    }
    case CaixaVida::Nome:
      if (texto.isEmpty()) break;
      // A name without a match also goes to SigaClienteClick, whose exact search fails in turn and
      // ends in the offer to register the customer.
      if (!abreLista(SqlEnterVida(c, Modo, texto))) {
        SigaClienteClick();
        return;
      }
      if (recusaForaDoPerfil(nullptr)) return;
      DbgCliente->setFocus();
      return;
    case CaixaVida::RazaoSocial:
      if (texto.isEmpty()) break;
      if (!abreLista(SqlEnterVida(c, Modo, texto)))
        return aviso(login + QStringLiteral(", ") + texto + QStringLiteral(" não encontrado."),
                     QStringLiteral("Atenção"), QStringLiteral("OK"), e);
      DbgCliente->setFocus();
      return;
    case CaixaVida::Identidade: {
      if (texto.isEmpty()) break;
      MostraAlerta(QStringLiteral("Localizando ") + LbIdentidade->text() + QStringLiteral(", Aguarde..."));
      const bool achou = abreLista(SqlExatoVida(Modo, QStringLiteral("identidade"), texto));
      MostraAlerta(QString());
      if (!achou)
        return aviso(login + QStringLiteral(", ") + LbIdentidade->text() + QStringLiteral(" não encontrada."),
                     QStringLiteral("Atenção"), QStringLiteral("OK"), e);
      NomePesquisaCliente->setText(fantasiaAtual());
      SigaClienteClick();
      return;
    }
    case CaixaVida::Codigo: {
      if (texto.isEmpty()) break;
      // The search and the message both use the code as CodigoVida returns it, which may differ
      // from what was typed.
      const QString codigo = CodigoVida(texto);
      MostraAlerta(QStringLiteral("Localizando Código, Aguarde..."));
      const bool achou = abreLista(SqlExatoVida(Modo, QStringLiteral("codigo"), codigo));
      MostraAlerta(QString());
      if (!achou)
        return aviso(login + QStringLiteral(", Código [") + codigo + QStringLiteral("] não encontrado."),
                     QStringLiteral("Atenção"), QStringLiteral("OK"), e);
      DbgCliente->setFocus();
      return;
    }
    case CaixaVida::Documento:
      if (texto.isEmpty()) break;
      // No message when nothing is found; the list just comes up empty. The document stays in its
      // box, and AnalisaCredito passes it on when it reads the instalments.
      abreLista(SqlEnterVida(c, Modo, texto));
      DbgCliente->setFocus();
      return;
  }
  regraDez(false);
}

// Completes the name box before going on. From the list the current name always replaces the text;
// from a box, only if it begins with what was typed, accents and case aside: "pao" is completed to
// "Pão Quente". Otherwise the typed text stays and is searched for as it is.
void TVidaCliente::regraDez(bool DaLista) {
  const QString atual = fantasiaAtual();
  if (DaLista) {
    NomePesquisaCliente->setText(atual);
  } else {
    const QString digitado = RemoveAcentos(NomePesquisaCliente->text().trimmed()).toUpper();
    if (!digitado.isEmpty() && !atual.isEmpty() && RemoveAcentos(atual).toUpper().startsWith(digitado))
      NomePesquisaCliente->setText(atual);
  }
  SigaClienteClick();
}

// The name box, not the row in the list, decides the customer: the list is reopened on exactly
// that trade name. A name not found goes to registraNaoEncontrado.
void TVidaCliente::SigaClienteClick() {
  const QString login = ApelidoLogado;
  if (recusaForaDoPerfil(NomePesquisaCliente)) return;
  ClienteEscolhido.Liberado = QStringLiteral("T");
  const QString nome = NomePesquisaCliente->text().trimmed();
  if (nome.isEmpty())
    return aviso(login + QStringLiteral(", o [") + rotuloNome() + QStringLiteral("] não pode ficar em Branco."),
                 QStringLiteral("Atenção"), QStringLiteral("OK"), nullptr);
  // Read before the list is reopened, so that the reopening cannot affect whether this Enter shows
  // the account or chooses the customer.
  const bool mostrada = contaMostrada_;
  // The row chosen (in the list, by a document or a code) stays the current one:
  // the reopening by trade name lists other shops' customers of the name too,
  // and the first of them would be shown and chosen in its place.
  const QString escolhido =
      fantasiaAtual().trimmed().compare(nome, Qt::CaseInsensitive) == 0 ? campoCliente(QStringLiteral("recno")) : QString();
  if (abreLista(SqlExatoVida(Modo, QStringLiteral("Fantasia"), nome))) {
    if (!escolhido.isEmpty() && campoCliente(QStringLiteral("recno")) != escolhido) {
      // Going back to the chosen row would count as scrolling and could hide the account, so the
      // event is silenced and the pictures are refreshed by hand.
      reabrindo_ = true;
      Cliente.Locate(QStringLiteral("recno"), escolhido);
      reabrindo_ = false;
      clienteMudou(false);
    }
    if (!mostrada) {
      mostraConta();  // the first Enter
      return;
    }
    contaMostrada_ = true;
    const ClienteVida c = LeClienteVida(&Cliente);
    // The checks come before anything is published. A refusal leaves the screen open on the same
    // account, so the user can settle a debt or pick another customer.
    if (!LiberaEscolhaVida(SessaoDoPrograma(), int(Variaveis->CorSolida.Color), c, Modo, Figuras, rotuloNome(), NomePesquisaCliente->text(), ClienteEscolhido)) return;
    // Potential customers are exempt from the activity check. A blocked activity empties the name
    // in the choice, so the caller does not take the customer as chosen.
    if (!Modo.Potencial && !AtividadeLiberadaVida(SessaoDoPrograma(), c.Atividade)) {
      ClienteEscolhido.Nome.clear();
      DbgCliente->setFocus();
      return;
    }
    // A pet's name goes with the choice only while the animal tab is in front and lists one; on
    // any other tab it is sent empty.
    const bool animal = Page->currentWidget() == PgAnimal && PetAnimal.Active() && !PetAnimal.IsEmpty();
    PublicaEscolhaVida(c, Modo, Figuras.SaldoCredito, animal ? PetAnimal.FieldByName(QStringLiteral("nome"))->AsString() : QString(),
                       ClienteEscolhido);
    // The picture is assigned even when the customer has none, so the shared image does not keep
    // the face of an earlier choice.
    QPixmap foto;
    if (TField* f = Cliente.FindField(QStringLiteral("foto"))) foto.loadFromData(f->AsBytes());
    Variaveis->ImagemCliente.Assign(foto.toImage());
    SetModalResult(mrOk);
    Close();
    return;
  }
  registraNaoEncontrado(nome);
}

// Without the right to register, or with any answer other than "SIM", the choice is emptied and
// the screen stays open for another search.
void TVidaCliente::registraNaoEncontrado(const QString& Nome) {
  const QString login = ApelidoLogado;
  if (!incluirCliente_) {
    ClienteEscolhido.Limpa();
    return aviso(login + QStringLiteral(", [") + rotuloNome() + QStringLiteral("] [") + Nome +
                     QStringLiteral("] não Encontrado !!!"),
                 QStringLiteral("Atenção"), QStringLiteral("ERRO"), NomePesquisaCliente);
  }
  if (MostraMensagem(login + QStringLiteral(", [") + rotuloNome() + QStringLiteral("] [") + Nome +
                         QStringLiteral("] não Encontrado. Deseja Cadastra-lo ?"),
                     QStringLiteral("Responda-me"), QStringLiteral("?"), 0, clRed, 0, 0) != u"SIM") {
    ClienteEscolhido.Limpa();
    return;
  }
  // The register opens on the name; a customer saved there is chosen without
  // the release checks (the account was never shown).
  if (Modo.Potencial) AbreClientePotencial(QStringLiteral("Modal"), Nome, true);
  else AbreCadastroCliente(Nome, Modo.Empresa, QString(), CpfCliente->text());
  // The name is searched for again because the register may have been left without saving, or the
  // customer saved under a different name; in both cases the user returns to the name box.
  if (!abreLista(SqlExatoVida(Modo, QStringLiteral("Fantasia"), Nome))) {
    NomePesquisaCliente->setFocus();
    return;
  }
  const ClienteVida c = LeClienteVida(&Cliente);
  if (!Modo.Potencial && !AtividadeLiberadaVida(SessaoDoPrograma(), c.Atividade)) return;
  // No figures were worked out for a customer just registered, so the balance is published as
  // zero.
  PublicaEscolhaVida(c, Modo, Currency(), QString(), ClienteEscolhido);
  ClienteEscolhido.Nome = Nome;
  SetModalResult(mrOk);
  Close();
}

// ComLista also reopens the instalments; without it only the figures are worked out again, as
// after a rate is released. MantemTaxas keeps the fine and interest on the screen; otherwise the
// customer's own rates replace them.
void TVidaCliente::AnalisaCredito(bool ComLista, bool MantemTaxas) {
  const QString fantasia = fantasiaAtual();
  const ClienteVida c = LeClienteVida(&Cliente);
  // Zeroed first because the caller's default customer skips the analysis below, and the figures
  // of the customer before would remain on the screen.
  for (QLineEdit* e : {Saldo, SaldoDisponivel, SaldoCorrigidoLb}) e->setText(QStringLiteral("0,00 "));
  if (!MantemTaxas) {
    EdMulta->setText(MultaVida(c.Multa, EdMulta->text()));
    EdJuros->setText(JurosVida(c.Juros));
  }
  DbAtividade->setText(sistemaDental() ? campoCliente(QStringLiteral("planosaude")) : c.Atividade);
  DbLimiteCredito->setText(TextoFiguraVida(c.Limite));
  DbTipoCli->setText(c.TipoCli);
  if (ComLista) {
    MostraAlerta(QStringLiteral("Verificando Pagamentos em Aberto..."));
    AbreConsulta(&RecPag, &KvDb->Rede,
                 SqlParcelasVida(Modo, fantasia, DocumentoFinanceiro->text(),
                                 QDate::fromString(AgoraServidor().DataTexto, QStringLiteral("dd/MM/yyyy"))));
  } else {
    MostraAlerta(QStringLiteral("Verificando Saldo..."));
  }
  // Starts from empty figures, which is what the default customer keeps; the colours below are set
  // from them in either case.
  Figuras = FigurasVida{};
  if (!Modo.EhPadrao(fantasia)) {
    FormataTituloGrade(DbgDebitos, Variaveis->CorSolida.Color, Variaveis->CorSolida.FontColor, 0);
    Figuras = AnalisaCreditoVida(SessaoDoPrograma().Rede, fantasia,
                                 EmpresaClienteVida(SessaoDoPrograma().Rede, Modo, campoCliente(QStringLiteral("recno"))),
                                 c.Limite);
    Page->setTabText(Page->indexOf(PgDebitos), Figuras.Aba);
    SaldoCorrigidoLb->setText(TextoFiguraVida(Figuras.Corrigido));
    SaldoDisponivel->setText(TextoFiguraVida(Figuras.SaldoCredito));
    // Only a positive open total is shown; zero or less reads as 0,00.
    Saldo->setText(Figuras.Aberto > 0 ? TextoFiguraVida(Figuras.Aberto) : QStringLiteral("0,00 "));
  }
  PnSaldo->setVisible(true);
  corFiguraVida(Saldo, Figuras.Vermelho);
  corFiguraVida(SaldoDisponivel, Figuras.Vermelho);
  // A debt above a positive limit: the customer may be refused.
  ImRecusado->setEnabled(Figuras.Vermelho);
  MostraAlerta(QString());
}

// Each tab reads its data when it comes to the front, so tabs not opened cost no query.
// mostraConta and AtualizaConta also call it directly, because the tab in front needs new data
// even when it does not change.
void TVidaCliente::PageChange() {
  const QString f = fantasiaAtual();
  QWidget* p = Page->currentWidget();
  if (p == PgDebitos) {
    // A trade name equal to the full name turns the contacts into dependants and the post into
    // kinship; only the captions change, not the query.
    const bool dependentes = !f.isEmpty() && f == Cliente.FieldByName(QStringLiteral("nome"))->AsString().trimmed();
    Page->setTabText(Page->indexOf(PgContatos), dependentes ? QStringLiteral("&3 - Dependentes")
                                                            : QStringLiteral("&3 - Contatos"));
    DbgContato->Columns()[1]->Title.Caption = dependentes ? QStringLiteral("Parentesco") : QStringLiteral("Cargo");
    if (!f.isEmpty()) NomePesquisaCliente->setText(f);
  } else if (p == PgPago) {
    // Each time the tab opens, the order goes back to the payment date, which is column 5 counting
    // from zero, and that title is highlighted. The last argument is true here and false when
    // PagoTitulo reorders.
    ColunaPago = 5;
    OrdemPago = QStringLiteral("datapagamento");
    AbreConsulta(&Pago, &KvDb->Rede, SqlPagosVida(f, OrdemPago, true));
    FormataTituloGrade(DbgPago, Variaveis->CorSolida.Color, Variaveis->CorSolida.FontColor, ColunaPago);
  } else if (p == PgContatos) {
    AbreConsulta(&Contat, &KvDb->Rede, SqlContatosVida(f));
    FormataTituloGrade(DbgContato, Variaveis->CorSolida.Color, Variaveis->CorSolida.FontColor, 0);
  } else if (p == PgCreditos) {
    // The credit movements' table comes with the customer credit work; a
    // database without it shows the tab empty.
    if (ExisteTabelaVida(SessaoDoPrograma(), QStringLiteral("creditos"))) AbreConsulta(&Creditos, &KvDb->Rede, SqlCreditosVida(f));
    else Creditos.Close();
    FormataTituloGrade(DbgCreditos, Variaveis->CorSolida.Color, Variaveis->CorSolida.FontColor, 0);
  } else if (p == PgFidelidade) {
    carregaFidelidade();
  } else if (p == PgAnimal) {
    // Stays raised while the screen lives: from now on scrolling the list reloads the pets on this
    // tab and hides the account on the others.
    petInstalado_ = true;
    clienteMudou(false);
  }
}

// Loads only the tab in front and recalculates only its heading. The other tab keeps its earlier
// heading until it is opened.
void TVidaCliente::carregaFidelidade() {
  const QString f = fantasiaAtual();
  const bool disponivel = PgFidelidadeTotal->currentWidget() == TbDisponivel;
  AbreConsulta(&ClienteFidelidade, &KvDb->Rede, SqlFidelidadeVida(f, disponivel));
  if (disponivel) {
    PgFidelidadeTotal->setTabText(
        0, QStringLiteral("Bônus disponível = ") +
               FormatFloat(QStringLiteral("#,##0.00"), SaldoBonusFidelidade(SessaoDoPrograma().Rede, f)));
    FormataTituloGrade(DbgFidelidadeDisponivel, Variaveis->CorSolida.Color, Variaveis->CorSolida.FontColor, 2);
  } else {
    PgFidelidadeTotal->setTabText(1, QStringLiteral("Bônus utilizado = ") +
                                         TextoDinheiro(BonusUtilizadoVida(SessaoDoPrograma(), f)));
    FormataTituloGrade(DbgFidelidadeUtilizado, Variaveis->CorSolida.Color, Variaveis->CorSolida.FontColor, 5);
  }
}

// The field of the clicked title becomes the order of the query, except for the status, which is
// refused before the current order is touched.
void TVidaCliente::PagoTitulo(int Coluna, const QString& Campo) {
  if (Campo.toLower() == u"situacao") {
    aviso(ApelidoLogado + QStringLiteral(", essa coluna não pode ser Ordenada !!!"), QStringLiteral("Atenção..."),
          QStringLiteral("ERRO"), DbgPago);
    return;
  }
  ColunaPago = Coluna;
  OrdemPago = Campo;
  AbreConsulta(&Pago, &KvDb->Rede, SqlPagosVida(fantasiaAtual(), OrdemPago, false));
  FormataTituloGrade(DbgPago, Variaveis->CorSolida.Color, Variaveis->CorSolida.FontColor, ColunaPago);
}

// Brings the account up to date after a settlement: the customer, the figures with the
// instalments, the tab in front and the marked total. Rates released for this account stay in
// their boxes; without a release the customer's own rates return.
void TVidaCliente::AtualizaConta() {
  const QString f = fantasiaAtual();
  if (!f.isEmpty()) abreLista(SqlExatoVida(Modo, QStringLiteral("Fantasia"), f));
  AnalisaCredito(true, taxasLiberadas_);
  PageChange();
  SomaMarca();
}

void TVidaCliente::MarcaParcela(const QString& Recno) {
  // The refusal message below keeps handling events while it is open, so another Space or double
  // click could arrive before this one has ended.
  if (marcando_) return;
  marcando_ = true;
  // The flag is lowered in a destructor, so an error from the database cannot leave marking
  // blocked.
  const struct Solta {
    bool& f;
    ~Solta() { f = false; }
  } solta{marcando_};
  // Read again from the database, so that the mark is decided on the instalment as it stands now
  // and not as listed. If it is no longer there, only the total is redone.
  const QList<ParcelaVida> p = LeParcelas({Recno}, &KvDb->Rede);
  if (!p.isEmpty()) {
    if (const QString recusa = AlternaMarca(p.first(), &KvDb->Rede); !recusa.isEmpty())
      MostraMensagem(ApelidoLogado + recusa, QStringLiteral("Atenção"), QStringLiteral("OK"), 0, clRed, 0, 0);
    // The list again with the new anexado, on the same instalment.
    if (RecPag.Active()) {
      // The controls are disconnected while the list is read again and repositioned, so the grid
      // does not jump to the first row and back.
      RecPag.DisableControls();
      RecPag.Refresh();
      RecPag.Locate(QStringLiteral("recno"), Recno);
      RecPag.EnableControls();
    }
    FormataTituloGrade(DbgDebitos, Variaveis->CorSolida.Color, Variaveis->CorSolida.FontColor, 0);
  }
  SomaMarca();
  DbgDebitos->viewport()->update();
}

// A text that LeTaxa cannot read gives NaN, which would spread through each sum it enters; here it
// counts as a rate of zero.
TaxasAtraso TVidaCliente::taxas() const {
  const double m = LeTaxa(EdMulta->text()), j = LeTaxa(EdJuros->text());
  return {std::isnan(m) ? 0.0 : m, std::isnan(j) ? 0.0 : j};
}

QString TVidaCliente::avisoBaixa(const AvisoBaixa& a) {
  return MostraMensagem(a.Texto, a.Titulo, a.Tipo, 0, a.Tipo == QLatin1String("?") ? clYellow : clRed, 0, 0);
}

// isHidden covers the user without the financial right as well, for whom the grid stays hidden
// although the account is open.
void TVidaCliente::BaixaClick() {
  if (!contaMostrada_ || DbgDebitos->isHidden())
    return aviso(ApelidoLogado + QStringLiteral(", defina Primeiro o [") + rotuloNome() +
                     QStringLiteral("] pressionando (Enter) sobre o nome !!!"),
                 QStringLiteral("Atenção"), QStringLiteral("OK"), DbgCliente);
  if (!RecPag.Active() || RecPag.IsEmpty()) return;
  // The current instalment is read afresh, and if it has gone a null pointer is passed in its
  // place.
  const QList<ParcelaVida> atual =
      LeParcelas({RecPag.FieldByName(QStringLiteral("recno"))->AsString()}, &KvDb->Rede);
  if (DestinoDaBaixa(SessaoDoPrograma(), Variaveis->CbMarca, atual.isEmpty() ? nullptr : &atual.first()) ==
      DestinoBaixa::Nenhum)
    return;
  // DestinoDaBaixa was given the shared list of marks, so the total and the painted rows are
  // brought in line with it before the settlement opens.
  SomaMarca();
  DbgDebitos->viewport()->update();
  BaixaVida b = MontaBaixaVida(SessaoDoPrograma(), fantasiaAtual(), Variaveis->CbMarca, taxas(), operador_,
                               EmpresaClienteVida(SessaoDoPrograma().Rede, Modo, campoCliente(QStringLiteral("recno"))));
  if (b.Marcadas.isEmpty()) return;
  if (AbreBaixaVida(b, this)) {
    // The settled instalments leave the marks: a second press must not offer them again.
    RemoveMarca(QStringLiteral("e"));
    AtualizaConta();
  } else {
    // Nothing was stored, so the marks stay for another try and only the total is refreshed.
    SomaMarca();
  }
  DbgDebitos->setFocus();
}

void TVidaCliente::ExtratoClick() {
  if (!contaMostrada_ || DbgDebitos->isHidden())
    return aviso(ApelidoLogado + QStringLiteral(", defina Primeiro o [") + rotuloNome() +
                     QStringLiteral("] pressionando (Enter) sobre o nome !!!"),
                 QStringLiteral("Atenção"), QStringLiteral("OK"), DbgCliente);
  if (!RecPag.Active() || RecPag.IsEmpty())
    return aviso(ApelidoLogado + QStringLiteral(", não existem débitos para este [") + rotuloNome() +
                     QStringLiteral("] !!!"),
                 QStringLiteral("Atenção..."), QStringLiteral("ERRO"), DbgCliente);
  // The statement mixes two sources: the instalments are read again by trade name, while the
  // rates, the available balance and the projection follow what the screen shows.
  const ClienteVida c = LeClienteVida(&Cliente);
  const MomentoServidor agora = AgoraServidor();
  const TaxasAtraso t = taxas();
  DadosExtrato d;
  d.Empresa = NomeEmpresa;
  d.Endereco = EnderecoEmpresa1;
  d.Codigo = c.Codigo;
  d.Fantasia = c.Fantasia;
  d.Hoje = QDate::fromString(agora.DataTexto, QStringLiteral("dd/MM/yyyy"));
  d.Hora = agora.HoraTexto;
  d.Limite = c.Limite;
  d.SaldoCredito = SaldoDisponivel->text();
  d.Multa = t.Multa;
  d.Juros = t.Juros;
  d.Projetar = CkProjetar->isChecked();
  d.Parcelas = LeParcelasExtratoVida(c.Fantasia, &KvDb->Rede);
  // The statement's own lines: the program's shared memo stays as it was.
  const QStringList linhas = TextoExtratoVida(d);
  ImprimeMemo(&linhas, QString(), QStringLiteral("C"), QStringLiteral("Extrato financeiro de ") + c.Fantasia,
              ImpressoraExtratoVida(&KvDb->Rede), QStringLiteral("Vida"), QStringLiteral("N"));
}

void TVidaCliente::RelatoClick() {
  const QDate hoje = QDate::fromString(AgoraServidor().DataTexto, QStringLiteral("dd/MM/yyyy"));
  // An untouched mask is only slashes and counts as empty. On the 17th the period offered runs
  // from the 1st to the 17th of the month; dates already typed are kept for the next report.
  if (InicioRelato->text().remove(u'/').trimmed().isEmpty())
    InicioRelato->setText(QDate(hoje.year(), hoje.month(), 1).toString(QStringLiteral("dd/MM/yyyy")));
  if (FimRelato->text().remove(u'/').trimmed().isEmpty()) FimRelato->setText(hoje.toString(QStringLiteral("dd/MM/yyyy")));
  PnRelatorio->setVisible(true);
  InicioRelato->setFocus();
  InicioRelato->selectAll();
}

void TVidaCliente::SaidaRelatorio() {
  PnRelatorio->setVisible(false);
  DbgCliente->setFocus();
}

void TVidaCliente::RelatoSigaClick() {
  // Each date as shown, read as it is checked: a two-digit year is 20yy, the
  // day's first place left blank that day, a blank inside the day ("5 /06/2026",
  // which the field's text gives as "5/06/2026") no date.
  const QDate de = ValidaDataDigitada(SessaoDoPrograma().Apelido(), TextoDoCampo(InicioRelato),
                                      QStringLiteral("Início do Relatório"), InicioRelato);
  const QDate ate = ValidaDataDigitada(SessaoDoPrograma().Apelido(), TextoDoCampo(FimRelato),
                                       QStringLiteral("Fim do Relatório"), FimRelato);
  const QString cliente = fantasiaAtual();
  // With no customer in the list there is nothing to report, and the panel just closes.
  if (cliente.isEmpty()) return SaidaRelatorio();
  const SessaoPrograma sessao = SessaoDoPrograma();
  // The same t goes to the gathering and to the report, so both work on the same tables.
  const TabelasHistoricoVida t = TabelasHistoricoDaMaquina(sessao);
  // Etapa counts the six stages and Progresso the items inside one. The number of items differs
  // between stages, so its maximum is set at each call.
  Etapa->SetMaxValue(6);
  TotaisHistoricoVida tot;
  {
    // The destructor of volta restores the cursor at the end of the block, also when the gathering
    // throws. The block closes before the report opens, so the preview does not come up with the
    // waiting cursor.
    QApplication::setOverrideCursor(Qt::WaitCursor);
    struct Volta {
      ~Volta() { QApplication::restoreOverrideCursor(); }
    } volta;
    tot = MontaHistoricoVida(
        sessao, t, cliente, de, ate, [this](int e) { Etapa->SetProgress(e); },
        [this](int i, int n) {
          Progresso->SetMaxValue(n);
          Progresso->SetProgress(i);
        });
  }
  TRelVidaCliente rel(SessaoDoPrograma(), t, tot, NomeEmpresa, SubtituloHistoricoVida(cliente, de, ate));
  rel.Imagem->Picture = Variaveis->LogoEmpresa.Picture();
  ImprimeVisualizaRelatorio(this, rel.Relatorio.get(), nullptr, nullptr, nullptr, QStringLiteral("V"));
  Etapa->SetProgress(0);
  Progresso->SetProgress(0);
  SaidaRelatorio();
}

// Runs when a rate box is left. An unchanged value passes; a changed one must be released by
// LiberaTaxa, or the value from before the change returns.
void TVidaCliente::TaxaSaida(bool Multa) {
  QLineEdit* e = Multa ? EdMulta : EdJuros;
  QString& anterior = Multa ? multaAnterior_ : jurosAnterior_;
  e->setStyleSheet(QString());
  // Asking for the release and moving the focus below can make the box lose it again; the flag
  // turns those further exits away.
  if (saindoTaxa_ || !TaxaAlterada(anterior, e->text())) return;
  saindoTaxa_ = true;
  const struct Solta {
    bool& f;
    ~Solta() { f = false; }
  } solta{saindoTaxa_};
  if (LiberaTaxa(Multa, anterior, e->text(), fantasiaAtual(), int(Variaveis->CorSolida.Color))) {
    // The released rate stays for this account; the figures again with it.
    taxasLiberadas_ = true;
    // The released value becomes the one to compare with, so leaving the box again does not ask
    // for it twice. Only the figures are redone, as the instalments themselves have not changed.
    anterior = e->text();
    AnalisaCredito(false, true);
    e->setFocus();
    return;
  }
  if (!Multa) avisoBaixa(AvisoJurosNaoAlterado(SessaoDoPrograma()));
  // The earlier value is written back in the usual format for rates, or exactly as it was if it
  // cannot be read as a number.
  const double v = LeTaxa(anterior);
  e->setText(std::isnan(v) ? anterior : TextoTaxa(v));
  DbgDebitos->setFocus();
}

// Unticking does nothing here; the tick is merely read later by the statement.
void TVidaCliente::ProjetarClick(bool Marcado) {
  if (!Marcado) return;
  const TaxasAtraso t = taxas();
  // Rates that cannot be projected untick the box before anything is asked or stored.
  if (const AvisoBaixa a = ChecaProjecao(SessaoDoPrograma(), t); !a.vazio()) {
    avisoBaixa(a);
    CkProjetar->setChecked(false);
    EdMulta->setFocus();
    return;
  }
  const QString f = fantasiaAtual();
  // After any answer but "SIM" the box stays ticked, so the statement is still projected, while
  // ProjetaMulta is not run.
  if (avisoBaixa(PerguntaProjecao(SessaoDoPrograma())) != QLatin1String("SIM")) {
    NaoProjetouMulta(SessaoDoPrograma(), f);
    return;
  }
  // The instalments as listed: the fine is worked out from the amounts the
  // user saw, which the posting checks are still the stored ones.
  QList<ParcelaVida> listadas;
  if (RecPag.Active()) {
    RecPag.DisableControls();
    for (RecPag.First(); !RecPag.Eof(); RecPag.Next()) listadas << ParcelaDoRegistro(RecPag);
    RecPag.EnableControls();
  }
  const QString falha = ProjetaMulta(SessaoDoPrograma(), listadas, t, operador_, f, &KvDb->Rede);
  if (!falha.isEmpty())
    aviso(falha, QStringLiteral("Atenção"), QStringLiteral("ERRO"), nullptr);
  // Read again even after a failure, so the list shows what is really stored. The typed rates are
  // kept, since the fine was worked out with them.
  AnalisaCredito(true, true);
  if (RecPag.Active()) RecPag.First();
}

QStringList TVidaCliente::ParcelasMarcadas() const { return Variaveis->CbMarca; }

// The total comes from the shared marks, not from the grid, and does not follow them by itself:
// whoever changes the marks has to call this.
void TVidaCliente::SomaMarca() {
  EdSelecionado->setText(TextoDinheiro(SomaMarcasVida(SessaoDoPrograma(), Variaveis->CbMarca)));
}

// Works as a switch: if anything is marked the marks are removed, otherwise all the listed
// instalments are marked. One mark among ten therefore leads to none, and a second press to ten.
void TVidaCliente::SelecionarClick() {
  if (!contaMostrada_)
    return aviso(ApelidoLogado + QStringLiteral(", defina Primeiro o [") + rotuloNome() +
                     QStringLiteral("] pressionando (Enter) sobre o nome !!!"),
                 QStringLiteral("Atenção"), QStringLiteral("OK"), DbgCliente);
  // Disabled while the list is walked, so the button cannot be pressed again halfway.
  ImSelecionar->setEnabled(false);
  if (!Variaveis->CbMarca.isEmpty()) {
    RemoveMarca(QStringLiteral("e"));
  } else if (RecPag.Active()) {
    RecPag.DisableControls();
    for (RecPag.First(); !RecPag.Eof(); RecPag.Next())
      AdicionaMarca(RecPag.FieldByName(QStringLiteral("recno"))->AsString());
    RecPag.First();
    RecPag.EnableControls();
  }
  SomaMarca();
  DbgDebitos->viewport()->update();
  ImSelecionar->setEnabled(true);
  DbgDebitos->setFocus();
}

// Opens the full register on the name in the box. A potential customer has a register of its own,
// and the list is not reopened after it.
void TVidaCliente::AcessoCompletoClick() {
  const QString nome = NomePesquisaCliente->text().trimmed();
  if (Modo.Potencial) {
    AbreClientePotencial(QStringLiteral("Modal"), nome, true);
    return;
  }
  if (nome.isEmpty()) {
    AbreCadastroCliente(QString(), Modo.Empresa, QStringLiteral("M"), CpfCliente->text());
    return;
  }
  if (ExisteClienteVida(SessaoDoPrograma(), nome)) {
    AbreCadastroCliente(nome, Modo.Empresa, QString(), CpfCliente->text());
  } else if (incluirCliente_ &&
             MostraMensagem(ApelidoLogado + QStringLiteral(", [") + rotuloNome() + QStringLiteral("] [") + nome +
                                QStringLiteral("] não encontrado. Deseja cadastra-lo ?"),
                            QStringLiteral("Responda-me"), QStringLiteral("?"), 0, clRed, 0, 0) == u"SIM") {
    AbreCadastroCliente(nome, Modo.Empresa, QString(), CpfCliente->text());
  } else {
    // Reached when the name is unknown and the user may not register customers, or declined to:
    // the register opens without the name.
    AbreCadastroCliente(QString(), Modo.Empresa, QStringLiteral("M"), CpfCliente->text());
  }
  (Modo.CpfPrimeiro ? CpfCliente : NomePesquisaCliente)->setFocus();
  // Lists up to 30 customers whose name begins with the text read before the register opened, so
  // changes saved there show at once.
  abreLista(SqlClientesVida(Modo, QStringLiteral(" fantasia like ") + EntreAspas(nome + u'%') +
                                      QStringLiteral(" Order by Fantasia limit 0,30")));
}

void TVidaCliente::BtBoletoClick() {
  if (!contaMostrada_ || DbgDebitos->isHidden())
    return aviso(ApelidoLogado + QStringLiteral(", defina Primeiro o [") + rotuloNome() +
                     QStringLiteral("] pressionando (Enter) sobre o nome !!!"),
                 QStringLiteral("Atenção"), QStringLiteral("OK"), DbgCliente);
  // The key and the button are disabled without an issuing, but the call below would throw on an
  // empty function, so it is tested here too.
  if (!emissaoBoletosVida() || !RecPag.Active()) return;
  // The marked instalments; none of the listed ones marked (a mark the accounts
  // screen left on its own entry is none of them): every listed one, in the
  // list's order.
  QStringList recnos, listadas;
  // Remembered because the loop leaves the list at its end; the same instalment is found again
  // after the refresh.
  const QString atual = RecPag.IsEmpty() ? QString() : RecPag.FieldByName(QStringLiteral("recno"))->AsString();
  RecPag.DisableControls();
  for (RecPag.First(); !RecPag.Eof(); RecPag.Next()) {
    const QString r = RecPag.FieldByName(QStringLiteral("recno"))->AsString();
    listadas << r;
    if (Variaveis->CbMarca.contains(r)) recnos << r;
  }
  RecPag.EnableControls();
  if (recnos.isEmpty()) recnos = listadas;
  // Only what the shown customer still owes: an instalment listed here that
  // another workstation passed to another customer since would take a slip
  // issued from this account in that customer's name.
  QStringList outros;
  // recnos comes back with only the instalments that may be issued, and outros receives those left
  // out, which the user is told about before the slips are made.
  recnos = ParcelasAindaDoCliente(SessaoDoPrograma(), recnos, fantasiaAtual(), outros);
  if (!outros.isEmpty())
    aviso(ApelidoLogado + QStringLiteral(", a(s) parcela(s) [") + outros.join(QStringLiteral("], [")) +
              QStringLiteral("] não é(são) mais do cliente [") + fantasiaAtual() +
              QStringLiteral("] (alterada(s) em outra estação) e fica(m) fora dos boletos !!!"),
          QStringLiteral("Atenção"), QStringLiteral("OK"), nullptr);
  if (!recnos.isEmpty()) emissaoBoletosVida()(recnos, this);
  // Refreshed even when nothing was issued, because the instalments that went to another customer
  // should no longer be listed.
  RecPag.Refresh();
  if (!atual.isEmpty()) RecPag.Locate(QStringLiteral("recno"), atual);
  DbgDebitos->setFocus();
}

// A refused customer ends like a departure: nothing is chosen and the screen closes.
void TVidaCliente::RejeitadoClick() { SaidaClienteClick(); }

// The caller never sees the modal result, so the emptied name is what tells it that nobody was
// chosen. Only these fields and the balance are cleared; others, such as Liberado, keep their
// value.
void TVidaCliente::SaidaClienteClick() {
  for (QString* c : {&ClienteEscolhido.Nome, &ClienteEscolhido.Animal, &ClienteEscolhido.Apelido,
                     &ClienteEscolhido.FoneComercial, &ClienteEscolhido.Codigo,
                     &ClienteEscolhido.IdCliente, &ClienteEscolhido.IdClientePotencial})
    c->clear();
  ClienteEscolhido.SaldoDisponivel = Currency();
  SetModalResult(mrCancel);
  Close();
}

// Builds the screen for one use and hands back a copy of the choice, taken before the screen is
// released.
TClienteEscolhido VidaMostrar(const QString& NomeCliente, const QString& EmpresaCliente, const QString& ClientePadrao,
                              const QString& OrigemChamada, const QString& TipoCadastro,
                              const QString& ContextoChamada, QWidget* Dono) {
  auto* tela = new TVidaCliente(Dono);
  TClienteEscolhido escolha;
  try {
    escolha = tela->VidaMostrar(NomeCliente, EmpresaCliente, ClientePadrao, OrigemChamada, TipoCadastro,
                                ContextoChamada);
  } catch (...) {
    // The screen is released on an error as well. deleteLater waits for the event loop, so events
    // of the screen that are still being handled can finish first.
    tela->deleteLater();
    throw;
  }
  tela->deleteLater();
  return escolha;
}
