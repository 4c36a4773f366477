/*
 * Runs the product register window, from building its data module and binding its controls to
 * saving, closing and reopening it. FormCreate creates the module and connects the events,
 * FormShow opens the lists, and FormClose unbinds the controls and destroys the module, after
 * which Arquivos is null. TabelaAtiva joins the tabs to the toolbar: changing tab or entering the
 * product list sets it, and insert, cancel and delete act on it. Module events are chained, not
 * replaced, where the screen adds its own rules after an open. The functions at the end either
 * raise the open window or build another.
 */
#include "products/gui/EstCad.h"

#include <QApplication>
#include <QFileInfo>
#include <QListWidget>

#include "app/core/FrmVariaveis.h"
#include "app/core/FrmVariaveis_Configuracao.h"
#include "common/gui/DireitosDoPrograma.h"
#include "common/core/UntFuncoesGenericas_Arquivos.h"
#include "common/core/UntFuncoesGenericas_Mensagem.h"
#include "common/gui/Calculo.h"
#include "common/gui/KvCalendario.h"
#include "common/gui/UntFuncoesGenericasDireitosForm.h"
#include "common/gui/UntFuncoesGenericasForm.h"
#include "db/CriadorTabelas.h"
#include "db/KvConnect.h"
#include "db/UntFuncoesSql.h"
#include "platform/KvAbort.h"
#include "platform/KvArquivos.h"
#include "platform/KvImpressoras.h"
#include "platform/gui/KvControles.h"
#include "platform/gui/KvControlesDb.h"
#include "platform/gui/KvImageGen.h"
#include "products/EstCadRegras.h"
#include "stock/UntFuncoesEstoque.h"

using namespace Qt::StringLiterals;

// Set by the constructor and cleared by the destructor; the opening functions use it to find a
// register already open.
TEstoqueCadastro* EstoqueCadastro = nullptr;

namespace {

// The condition of the product filter in force: it outlives the screen for the
// program run and is cleared at every creation of the screen.
QString CondicaoFiltroEstoque;

using kvrede::rede;

// A null dataset counts as not editing, which lets BtGravarClick pass the result of a name search
// that found nothing.
bool editando(const TDataSet* d) { return d && (d->State() == dsEdit || d->State() == dsInsert); }

// A field shown in a captioned box is named by that caption ("R$ Venda", not
// "precovenda") wherever the program names it: in its refusals and in the
// list's titles, as the user reads it on the screen.
void legendasDaTela(const QWidget* Tela, TDataSet& Dados) {
  for (const QLabel* rotulo : Tela->findChildren<QLabel*>()) {
    // The label's buddy leads to the field: labels without one, or whose buddy is bound to another
    // dataset, are passed over.
    const auto* ligado = dynamic_cast<const TLigacaoControle*>(rotulo->buddy());
    if (!ligado || !ligado->DataSource() || ligado->DataSource()->DataSet() != &Dados) continue;
    // The & is Qt's shortcut mark and is not part of the name: "&R$ Venda:" becomes "R$ Venda". A
    // caption left empty does not replace the field's label.
    QString legenda = rotulo->text().remove(u'&').trimmed();
    if (legenda.endsWith(u':')) legenda.chop(1);
    TField* campo = Dados.FindField(ligado->DataField());
    if (campo && !legenda.isEmpty()) campo->SetDisplayLabel(legenda);
  }
}

// The toolbar's pictures, from the module's button folder where installed.
const std::pair<const char*, const char*> kFigurasBotoes[] = {{"BtFiltro", "PeqFiltroOff"},
                                                              {"BtExcluir", "Peqexcluir"},
                                                              {"BtCalendario", "PeqData"},
                                                              {"BtEstoqueClonar", "Peqclonar"},
                                                              {"BtReferencia", "PeqReferencia"},
                                                              {"BtCancelar", "Peqcancelar"},
                                                              {"BtIncluir", "Peqincluir"},
                                                              {"BtGravar", "Peqgravar"},
                                                              {"BtSerie", "PeqNserie"},
                                                              {"BtAlterar", "PeqEditar"},
                                                              {"BtCodigoBarra", "PeqBarra"},
                                                              {"BtImprimir", "PeqPreview"},
                                                              {"BtConfig", "PeqConfigurar"},
                                                              {"BtContarProduto", "PeqContar"},
                                                              {"BtCalculadora", "PeqCalculo"},
                                                              {"MouseHelp", "PeqHelpF1"},
                                                              {"BtSaida", "PeqSair"}};

}  // namespace

TEstoqueCadastro::TEstoqueCadastro(QWidget* owner) : TForm(owner, u"EstoqueCadastro"_s) {
  setupUi(this);
  // Qt must not delete the window on close by itself; the caFree action set in FormClose settles
  // its fate.
  setAttribute(Qt::WA_DeleteOnClose, false);
  KeyPreview = true;
  EnterMudaCampo = false;
  EscFechaModal = false;
  EstoqueCadastro = this;
  for (const auto& [botao, acao] : std::initializer_list<std::pair<QWidget*, kv::NotifyEvent>>{
           {BtIncluir, [this](QObject* s) { BtIncluirClick(s); }},
           {BtAlterar, [this](QObject* s) { BtAlterarClick(s); }},
           {BtGravar, [this](QObject* s) { BtGravarClick(s); }},
           {BtCancelar, [this](QObject* s) { CancelarClick(s); }},
           {BtExcluir, [this](QObject* s) { ExcluirClick(s); }},
           {BtSaida, [this](QObject* s) { SairClick(s); }},
           {BtCalendario, [this](QObject* s) { BtCalendarioClick(s); }},
           {BtCalculadora, [this](QObject* s) { BtCalculadoraClick(s); }},
           {BtImprimir, [this](QObject*) { DefineImprimir(); }}})
    kv::Eventos(botao)->OnClick = acao;
  kv::Eventos(Pagina)->OnChange = [this](QObject*) { PaginaChange(); };
  kv::Eventos(DbgEstoque)->OnEnter = [this](QObject* s) { DbgEstoqueEnter(s); };
  kv::Eventos(DbgEstoque)->OnExit = [this](QObject* s) { DbgEstoqueExit(s); };
  // The detail grids load their tab when entered.
  for (QWidget* g : {static_cast<QWidget*>(DbgEstoqueUnidade), static_cast<QWidget*>(DbgCotacao),
                     static_cast<QWidget*>(DbgPrecoHora), static_cast<QWidget*>(DbgComissao)})
    kv::Eventos(g)->OnEnter = [this](QObject*) { PaginaChange(); };
  OnShow = [this](QObject* s) { FormShow(s); };
  OnClose = [this](QObject* s, TCloseAction& a) { FormClose(s, a); };
  OnCloseQuery = [this](QObject*, bool& Pode) { Pode = PodeFechar(); };
  OnDestroy = [this](QObject* s) { FormDestroy(s); };
  // Runs after the handlers are connected. A tab change raised while it removes pages finds
  // Arquivos still null and PaginaChange returns at once.
  FormCreate(this);
}

TEstoqueCadastro::~TEstoqueCadastro() {
  // Needed here as well because the window can be destroyed without having been closed. After a
  // normal close both this call and the reset find nothing left to release.
  desligaControles();
  // An exception leaving a destructor would end the program, so a failure while the module is
  // taken down stops here.
  try {
    Arquivos.reset();
  } catch (...) {
  }
  // Another register may have been built before this one is destroyed; the comparison keeps the
  // older window from clearing the newer one's pointer.
  if (EstoqueCadastro == this) EstoqueCadastro = nullptr;
}

// ---- Creation

void TEstoqueCadastro::carregaFiguraBotao(TImageGen* Botao, const QString& Figura) {
  // For PeqData the file looked for is PeqData1.bmp in the module's folder under btn. A missing
  // file or a null button leaves things as they are, so FormCreate need not check what findChild
  // returned.
  const QString base = CaminhoPrograma(u"\\btn\\"_s + ChaveModulo + u'\\' + Figura);
  if (Botao && QFileInfo::exists(base + u"1.bmp"_s)) CarregaImagemBotao(Botao, base, nullptr, false, QString());
}

void TEstoqueCadastro::FormCreate(QObject*) {
  MostraJanelaDoPrograma(JanelaDoPrograma::Assistente, wsMinimized);
  AjustaResolucao(this);
  mostraAbas();
  for (const auto& [nome, figura] : kFigurasBotoes)
    carregaFiguraBotao(findChild<TImageGen*>(QLatin1String(nome)), QLatin1String(figura));
  // The minimum price follows the cost when a percentage over it is set.
  if (PercentualMenorPreco != 0) {
    PrecoMinimo->SetReadOnly(true);
    PrecoMinimo->setStyleSheet(u"background-color: silver;"_s);
  }
  MemoFormula->setPlainText(FormulaCalculo);
  MemoFormulaPro->setPlainText(FormulaCalculoPro);
  MemoFormulaProRev->setPlainText(FormulaCalculoProRev);
  // Counts the whole table, whatever the filter, for the title of the unfiltered list;
  // MudaContagem adjusts it afterwards without a new query.
  Contagem = PegaValorSql(u"select count(recno) from estoque"_s, rede()).toInt();

  // The wait cursor set here stays until FormShow puts it back, on both its normal and its failed
  // path.
  Ocupado(true);
  CondicaoFiltroEstoque.clear();
  // The visible companies and the rights are passed as functions, so the module gets their values
  // at the moment it asks and not those of the window's creation.
  Arquivos =
      std::make_unique<TEstoqueArquivos>(SessaoDoPrograma(), this,
                                         ServicosEstoque{AtualizaCustoKitPrima, DescricaoTributo, TributoCadastradoNoLancamento,
                                                         SaldoGrade, [] { return Variaveis->EmpresaVisivel; },
                                                         [](const QString& Chave) { return TemDireito(Chave); }});
  TabelaAtiva = &Arquivos->Estoque;
  // The field rules of the screen follow the module's after every open.
  TDataSet& estoque = Arquivos->Estoque;
  // The module's own handler is captured before it is replaced and runs first. The screen's rules
  // then have the last word on the fields, and nothing the module does on opening is lost.
  estoque.AfterOpen = [this, ligaModulo = estoque.AfterOpen](TDataSet* d) {
    if (ligaModulo) ligaModulo(d);
    aplicaRegrasDosCampos();
  };

  PreencheListaDistintos(CbEmpresaEstoque, EscolheConexao(&KvDb->Tmp, &KvDb->Rede),
                         NomeTabelaMaquina(u"tempempresav"_s), u"descricao"_s, QString(), true);
  ColunaOrdem = u"Codigo"_s;
  CbAtivo->setCurrentIndex(0);
  ColunaDestaque = 1;
  // A user who sees fewer companies than the group has sees only their products.
  if (Variaveis && FiltraPorEmpresa(Variaveis->EmpresaVisivel, Variaveis->EmpresaGrupo))
    estoque.OnFilterRecord = [](TDataSet* d, bool& Aceita) {
      Aceita = Variaveis->EmpresaVisivel.contains(d->FieldByName(u"Empresa"_s)->AsString());
    };
  // Turned on for everybody; a user who is not limited by company simply has no row test assigned
  // above.
  estoque.SetFiltered(true);

  // Must come after Arquivos is created, since the controls receive the addresses of its data
  // sources.
  ligaControles();
  // The related units and the hourly prices title their prices by the names.
  for (TZQuery* q : {&Arquivos->EstUnidade, &Arquivos->PrecoHora})
    q->AfterOpen = [this, q, ligaModulo = q->AfterOpen](TDataSet* d) {
      if (ligaModulo) ligaModulo(d);
      // The columns stand in the same order as nomesPrecos_, name 0 titling precovenda and so on.
      // The related units take up to four names; the hourly prices take just the first.
      const char* colunas[] = {"precovenda", "precopromocao", "precorevenda", "precopromocaorevenda"};
      for (int i = 0; i < nomesPrecos_.size() && i < 4; ++i)
        if (TField* f = q->FindField(QLatin1String(colunas[i])); f && (q == &Arquivos->EstUnidade || i == 0))
          f->SetDisplayLabel(nomesPrecos_[i]);
      (q == &Arquivos->EstUnidade ? DbgEstoqueUnidade : DbgPrecoHora)->camposMudaram();
    };
  AssimilaConfiguracao();
  MostraEstadoTeclado(StatusMaiusculas, StatusNumerico);

  // The kitchen printers: a blank entry and the installed printers, the
  // default one selected.
  try {
    // The blank entry at position 0 moves the printers down by one, hence the + 1 on the default:
    // printer 2 is item 3, and an index of -1 would select the blank. If the printers cannot be
    // listed, the rest of the creation still goes on.
    const QStringList impressoras = QStringList{u"    "_s} + kv::impressao::NomesImpressoras();
    for (TDBComboBox* c : {DbImpressoraGourmet, DbImpressoraRede}) {
      c->SetItems(impressoras);
      c->setCurrentIndex(kv::impressao::IndicePadrao() + 1);
    }
  } catch (...) {
  }
  Pagina->setCurrentIndex(0);
  // PaginaChange returns to this tab when a save is refused, so it has to match the tab selected
  // above.
  paginaAnterior_ = 0;
  HabilitaBotao(BtIncluir, u"estincluirestoque"_s, QString());
  // Off until their screens are installed (the clone, the labels and their settings turn them on).
  for (TImageGen* b : {BtEstoqueClonar, BtCodigoBarra, BtConfig}) b->setEnabled(false);
  BtImprimir->setEnabled(ImpressaoCadastroEstoqueInstalada());
  ligaFerramentas();
  ligaFormulas();
  ligaFiltro();
  ligaClone();
  ligaEtiquetas();
  ligaFotos();
}

void TEstoqueCadastro::AssimilaConfiguracao() {
  // Kept in the window because the detail queries read the names on every open; names changed here
  // reach those titles at the next open.
  nomesPrecos_ =
      NomesDosPrecos(SimboloMoeda, NomePrecoVenda, NomePrecoPromocao, NomePrecoRevenda, NomePrecoPromocaoRevenda);
  const LegendasPrecos l = LegendasDosPrecos(SimboloMoeda, NomePrecoVenda, NomePrecoPromocao, NomePrecoRevenda,
                                             NomePrecoPromocaoRevenda, ConfigRedeAtiva(u"converterdolar"_s));
  const std::pair<QLabel*, QString> legendas[] = {{LbVenda, l.Venda},           {LbPromocao, l.Promocao},
                                                  {LbRevenda, l.Revenda},       {LbPromocaoRevenda, l.PromocaoRevenda},
                                                  {LbCompra, l.Compra},         {LbCusto, l.Custo},
                                                  {LbCustoMedio, l.CustoMedio}, {LbComissaoValor, l.ComissaoValor}};
  for (const auto& [rotulo, texto] : legendas) rotulo->setText(texto);
  const QString extras[] = {NomeExtra1, NomeExtra2, NomeExtra3};
  QLabel* rotulos[] = {LbExtra1, LbExtra2, LbExtra3};
  // An extra without a configured name keeps the caption it already has. The tooltip is built from
  // the label after that choice, so the two agree.
  for (int i = 0; i < 3; ++i) {
    if (!extras[i].isEmpty()) rotulos[i]->setText(extras[i]);
    rotulos[i]->setToolTip(u"Click aqui para Editar a Tabela de "_s + rotulos[i]->text());
  }
  LbGrupo->setToolTip(u"Click aqui para Editar a Tabela de Grupo"_s);
  LbSubGrupo->setToolTip(u"Click aqui para Editar a Tabela de Sub Grupo"_s);
  LbUnidade->setToolTip(u"Click aqui para Editar a Tabela de Unidades"_s);
  for (QLabel* n : {LbNaturezaSaida, LbNaturezaEntrada})
    n->setToolTip(u"Click aqui para Editar a Tabela de Natureza da Operação"_s);
  LbFornecedor->setToolTip(u"Click aqui para Editar a Tabela de Fornecedor"_s);
  // The field labels are copied from the captions, so they are renewed after a change of captions.
  // With the list still closed there is nothing to do: its opening calls aplicaRegrasDosCampos,
  // which copies them.
  if (Arquivos && Arquivos->Estoque.Active()) legendasDaTela(this, Arquivos->Estoque);
}

void TEstoqueCadastro::mostraAbas() {
  const QStringList ocultas = AbasOcultas(
      [](const QString& Chave) { return ConfigRedeAtiva(Chave); }, Variaveis ? QString(ModuloEmExecucao()) : QString(),
      ChaveHalvani.isEmpty() || !Variaveis ? QString() : QString(ModuloEmExecucao()));
  // Hidden pages leave the tab bar instead of being hidden in it: a tab bar
  // with hidden tabs that needs scrolling pushes the later tabs out of view
  // when a tab is clicked. The page stays a child of the form.
  for (int i = Pagina->count() - 1; i >= 0; --i) {
    // Going from the last tab to the first keeps the indexes still to be visited valid: removing
    // tab 5 moves only the tabs after it.
    QWidget* pagina = Pagina->widget(i);
    if (!ocultas.contains(pagina->objectName())) continue;
    Pagina->removeTab(i);
    pagina->hide();
  }
}

// Binds the controls that carry a column to the product record (or to the
// dataset their "fonte" names), the grids to their datasets.
void TEstoqueCadastro::ligaControles() {
  // The form describes its bindings in widget properties: "campo" names the column, "fonte" the
  // dataset, "soLeitura" locks the control and "escolhas" lists the choices, where "S|N" gives two
  // items. Widgets without a column, or that cannot be bound, are skipped.
  for (QWidget* w : findChildren<QWidget*>()) {
    const QString campo = w->property("campo").toString();
    auto* ligado = dynamic_cast<TLigacaoControle*>(w);
    if (campo.isEmpty() || !ligado) continue;
    ligado->SetDataSource(w->property("fonte").toString() == u"EstoqueLoja" ? &Arquivos->DsEstoqueLoja
                                                                            : &Arquivos->DsEstoque);
    ligado->SetDataField(campo);
    if (w->property("soLeitura").toBool()) ligado->SetReadOnly(true);
    if (auto* c = dynamic_cast<TDBComboBox*>(w); c && !w->property("escolhas").toString().isEmpty())
      c->SetItems(w->property("escolhas").toString().split(u'|'));
  }
  // The operation natures chosen by their descriptions.
  for (TDBLookupComboBox* c : {CbNaturezaSaida, CbNaturezaEntrada}) {
    // The user picks a description and the code is the key behind it. The list fills when FormShow
    // opens Natureza.
    c->SetListSource(&Arquivos->DsNatureza);
    c->SetKeyField(u"codigo"_s);
    c->SetListField(u"descricao"_s);
  }
  DbgEstoque->SetDataSource(&Arquivos->DsEstoque);
  DbgGradeNovo->SetDataSource(&Arquivos->DsGradeNovo);
  DbgEstoqueUnidade->SetDataSource(&Arquivos->DsEstUnidade);
  DbgCotacao->SetDataSource(&Arquivos->DsCotacao);
  DbgPrecoHora->SetDataSource(&Arquivos->DsPrecoHora);
  DbgComissao->SetDataSource(&Arquivos->DsVendedorCom);
}

void TEstoqueCadastro::desligaControles() {
  // Frees the controls from the module's data sources so that none keeps a pointer to one after
  // the module is destroyed. It does not use Arquivos, so it can run again when the module is
  // already gone.
  for (QWidget* w : findChildren<QWidget*>())
    if (auto* ligado = dynamic_cast<TLigacaoControle*>(w)) ligado->SetDataSource(nullptr);
  // These two also hold a second source, the list they choose from, which the loop above does not
  // release.
  for (TDBLookupComboBox* c : {CbNaturezaSaida, CbNaturezaEntrada}) c->SetListSource(nullptr);
  for (TDBGrid* g : {DbgEstoque, DbgGradeNovo, DbgEstoqueUnidade, DbgCotacao, DbgPrecoHora, DbgComissao})
    g->SetDataSource(nullptr);
}

// ---- Show

void TEstoqueCadastro::aplicaRegrasDosCampos() {
  if (!Arquivos) return;
  TZQuery& estoque = Arquivos->Estoque;
  // The rights are read at each open of the list, so a right granted or withdrawn takes effect on
  // the fields at the next one.
  const bool podeAlterar = TemDireito(u"estalterarestoque"_s), podeMinimo = TemDireito(u"estalterarminimo"_s);
  TEstoqueArquivos* m = Arquivos.get();
  for (int i = 0; i < estoque.FieldCount(); ++i) {
    TField* f = estoque.Fields(i);
    // Calculated and lookup fields are not typed into the table and keep whatever handlers they
    // have.
    if (f->FieldKind() != fkData) continue;
    switch (ValidacaoDoCampo(f->FieldName(), podeAlterar, podeMinimo)) {
      case ValidacaoCampo::Manter:
        break;
      case ValidacaoCampo::Negada:
        // The handler holds a plain pointer to the module, which is valid because the field
        // belongs to one of that module's datasets and does not outlive it.
        f->OnValidate = [m](TField* c) { m->AlteracaoValidateNegada(c); };
        break;
      case ValidacaoCampo::Propria:
        // PRECOVENDA is the one column given a handler here; another column with this answer keeps
        // the handler it came with.
        if (f->FieldName().compare(u"PRECOVENDA"_s, Qt::CaseInsensitive) == 0)
          f->OnValidate = [m](TField* c) { m->EstoquePRECOVENDAValidate(c); };
        break;
      case ValidacaoCampo::Nenhuma:
        f->OnValidate = nullptr;
        break;
    }
  }
  // With this setting on, the SALDO field loses its own text handler and a typed balance goes
  // through the field's default conversion.
  if (estoquealterarsaldo)
    if (TField* s = estoque.FindField(u"SALDO"_s)) s->OnSetText = nullptr;
  legendasDaTela(this, estoque);
  DbgEstoque->camposMudaram();  // the list's titles as well
}

void TEstoqueCadastro::FormShow(QObject*) {
  HabilitaBotao(BtExcluir, u"estexcluirestoque"_s, QString());
  HabilitaBotao(BtAlterar, u"estalterarestoque"_s, QString());
  HabilitaBotao(BtReferencia, u"estreferenciaver"_s, QString());
  // The listing needs its right and its report installed.
  if (ImpressaoCadastroEstoqueInstalada()) HabilitaBotao(BtImprimir, u"estimprimirestoque"_s, QString());
  else BtImprimir->setEnabled(false);
  const bool custos = TemDireito(u"vercustos"_s);
  // The margins are hidden along with the costs because a cost can be worked out from a sale price
  // and its margin.
  for (QWidget* w : {static_cast<QWidget*>(PrecoCompra), static_cast<QWidget*>(DbCusto),
                     static_cast<QWidget*>(DbCompra), static_cast<QWidget*>(PrecoCusto),
                     static_cast<QWidget*>(MargemLucro), static_cast<QWidget*>(MargemLucroRevenda),
                     static_cast<QWidget*>(CustoMedio), static_cast<QWidget*>(CustoAnterior)})
    w->setVisible(custos);
  const bool aberta = AbreConsulta(&Arquivos->Estoque, rede(), SqlListaEstoque(CondicaoFiltroEstoque, ColunaOrdem));
  if (!aberta) {
    // The cursor is put back before the window goes. Close can run FormClose, which destroys the
    // module, so Abort leaves the method by exception before the lines below use Arquivos.
    Ocupado(false);
    Close();
    Abort();
  }
  // The total describes the whole table, so a filtered list does not get this title.
  if (CondicaoFiltroEstoque.trimmed().isEmpty()) SetCaption(TituloListaEstoque(Contagem));
  AbreConsulta(&Arquivos->Natureza, rede(), u"select * from natureza"_s);
  AbreConsulta(&Arquivos->Cotacao, rede(), u"select * from cotacao order by Codigo"_s);
  DbgEstoque->SetSelectedIndex(0);
  // Focus on the list also runs DbgEstoqueEnter, which makes the products the active dataset for
  // the toolbar.
  DbgEstoque->setFocus();
  if (Variaveis)
    FormataTituloGrade(DbgEstoque, Variaveis->CorSolida.Color, Variaveis->CorSolida.FontColor, ColunaDestaque);
  Ocupado(false);
  // An import opens with the product already in edit; this is the state SairClick asks about
  // before leaving.
  if (ModoImportacao) Arquivos->Estoque.Edit();
  if (Pagina->currentWidget() == PgCalcularPreco) DbCusto->setFocus();
  SetWindowState(wsMaximized);
}

// ---- Tabs and the active dataset

TDataSet* TEstoqueCadastro::dadosDaAba(int Dados) {
  // A tab without a dataset of its own answers with the products, so the toolbar has something to
  // act on whichever tab is shown.
  switch (Dados) {
    case AcaoAba::GradeNovo:
      return &Arquivos->GradeNovo;
    case AcaoAba::Cotacao:
      return &Arquivos->Cotacao;
    case AcaoAba::EstUnidade:
      return &Arquivos->EstUnidade;
    case AcaoAba::PrecoHora:
      return &Arquivos->PrecoHora;
    case AcaoAba::VendedorCom:
      return &Arquivos->VendedorCom;
    default:
      return &Arquivos->Estoque;
  }
}

void TEstoqueCadastro::PaginaChange() {
  // The flag is up while this method itself moves the tab back; without it that move would enter
  // here again and repeat the save.
  if (!Arquivos || mudandoPagina_) return;
  const AcaoAba acao = AcaoDaAba(PaginaAtual());
  TZQuery& estoque = Arquivos->Estoque;
  if (acao.GravaProdutoAntes && editando(&estoque)) {
    const int pedida = Pagina->currentIndex();
    try {
      // An EAbort does not by itself mean a refusal, since a stored product may end its post the
      // same way. The state decides: no longer in edit means stored, and the change of tab goes
      // on.
      estoque.Post();
    } catch (const EAbort&) {
      // A refused save keeps the record in edit: unless the refusal showed a
      // tab of its own, the tab goes back to where the typing was, so nothing
      // hangs on a product that is not stored.
      if (editando(&estoque)) {
        if (Pagina->currentIndex() == pedida) {
          mudandoPagina_ = true;
          Pagina->setCurrentIndex(paginaAnterior_);
          mudandoPagina_ = false;
        }
        throw;
      }
    }
  }
  // Recorded only once the save has gone through, so after a refusal it still names the tab where
  // the typing was.
  paginaAnterior_ = Pagina->currentIndex();
  TabelaAtiva = dadosDaAba(acao.Ativa);
  // The tab's rows are prepared at each entry, for the product current at that moment. Entering a
  // detail grid comes through here too.
  switch (acao.Ativa) {
    case AcaoAba::GradeNovo:
      Arquivos->MontaGrade();
      break;
    case AcaoAba::Cotacao:
      Arquivos->MontaCotacao();
      break;
    case AcaoAba::EstUnidade:
      Arquivos->MontaEstoqueUnidade();
      break;
    case AcaoAba::PrecoHora:
      Arquivos->MontaPrecoHora();
      break;
    case AcaoAba::VendedorCom:
      Arquivos->MontaComissao();
      break;
    default:
      break;
  }
  mostraFotos();
}

void TEstoqueCadastro::DbgEstoqueEnter(QObject*) {
  if (!Arquivos) return;
  // Set before the handler is swapped, so that the toolbar already points at the products while
  // the list has the focus.
  TabelaAtiva = &Arquivos->Estoque;
  // Arrowing below the last row starts no product.
  Arquivos->Estoque.BeforeInsert = [m = Arquivos.get()](TDataSet* d) { m->AborteInclusao(d); };
}

void TEstoqueCadastro::DbgEstoqueExit(QObject*) {
  if (!Arquivos) return;
  Arquivos->Estoque.BeforeInsert = [m = Arquivos.get()](TDataSet* d) { m->EstoqueBeforeInsert(d); };
}

// ---- Toolbar

void TEstoqueCadastro::BtIncluirClick(QObject*) {
  TDataSet* d = TabelaAtiva;
  if (!d || !d->Active()) return;
  TEstoqueArquivos* m = Arquivos.get();
  // The handler that allows an insert is in place just for this Append. The refusing one goes back
  // right after, so moving past the last row does not start a record the button did not ask for.
  d->BeforeInsert = [m](TDataSet* x) { m->EstoqueBeforeInsert(x); };
  d->Append();
  d->BeforeInsert = [m](TDataSet* x) { m->AborteInclusao(x); };
}

void TEstoqueCadastro::BtAlterarClick(QObject*) {
  // EdicaoDaTela answers true while this holds 100, which lets code called from inside Edit know
  // that the button started it. It is cleared on failure too, so a refused edit does not leave the
  // mark behind.
  tagAlterar_ = 100;
  try {
    Arquivos->Estoque.Edit();
  } catch (...) {
    tagAlterar_ = 0;
    throw;
  }
  tagAlterar_ = 0;
}

void TEstoqueCadastro::BtGravarClick(QObject*) {
  // The order comes from OrdemDeGravacao and the datasets are matched by Name(). A name that
  // matches none leaves d null and is skipped, as is a dataset with nothing in edit.
  for (const QString& nome : OrdemDeGravacao()) {
    TDataSet* d = nullptr;
    for (TZQuery* q : {&Arquivos->Estoque, &Arquivos->EstoqueLoja, &Arquivos->GradeNovo, &Arquivos->Cotacao,
                       &Arquivos->EstUnidade, &Arquivos->PrecoHora, &Arquivos->VendedorCom})
      if (q->Name() == nome) d = q;
    if (!editando(d)) continue;
    try {
      d->Post();
    } catch (const EAbort&) {
      // A stored product ends its own post silently; a refused one stays in
      // edit and stops the save.
      if (editando(d)) throw;
    }
  }
  // A picture pasted into the picture row goes with the save.
  if (editando(&Arquivos->EstoqueImagem)) Arquivos->EstoqueImagem.Post();
}

void TEstoqueCadastro::CancelarClick(QObject*) {
  if (TabelaAtiva && TabelaAtiva->Active()) TabelaAtiva->Cancel();
}

void TEstoqueCadastro::ExcluirClick(QObject*) {
  TDataSet* d = TabelaAtiva;
  // On a detail tab this removes the tab's row and not the product. The question depends on the
  // confirmaexclusao setting, and any answer but SIM keeps the row.
  if (!d || !d->Active() || d->IsEmpty()) return;
  if (confirmaexclusao && MostraMensagem(ApelidoLogado + u", deseja excluir este registro ?"_s, u"Responda-me"_s,
                                         u"?"_s, 0, clRed, 0, 0) != u"SIM")
    return;
  d->Delete();
}

void TEstoqueCadastro::SairClick(QObject*) {
  // This question is about the import alone. The Close below still passes through PodeFechar,
  // which may ask about unsaved typing as well.
  if (ModoImportacao && Arquivos->Estoque.State() == dsEdit &&
      MostraMensagem(ApelidoLogado + u", existe alteração pendente se "_s +
                         u"você sair agora não será efetivada a importação do Xml !!! "_s +
                         u"deseja realmente sair ?"_s,
                     u"Responda-me"_s, u"?"_s, 0, clRed, 0, 0) != u"SIM") {
    DbgEstoque->setFocus();
    return;
  }
  Close();
}

void TEstoqueCadastro::BtCalendarioClick(QObject*) { MostraCalendario(nullptr, nullptr, 0, 0); }

void TEstoqueCadastro::BtCalculadoraClick(QObject*) { AbreCalculadora(u"N"_s); }

// ---- Closing

bool TEstoqueCadastro::PodeFechar() {
  // A row being typed (the product list's or a tab's) is not lost without a
  // question; with nothing pending the screen closes as it always did.
  QList<TDataSet*> pendentes;
  // The product list and the active dataset are often the same object, and the contains test keeps
  // it from being listed twice. A row put in edit but not changed is not pending, because Modified
  // is required.
  if (Arquivos)
    for (TDataSet* d : {static_cast<TDataSet*>(&Arquivos->Estoque), TabelaAtiva})
      if (d && d->Active() && editando(d) && d->Modified() && !pendentes.contains(d)) pendentes << d;
  if (pendentes.isEmpty()) return true;
  if (MostraMensagem(ApelidoLogado + u", existem alterações não gravadas neste cadastro, deseja sair sem gravá-las ?"_s,
                     u"Responda-me"_s, u"?"_s, 0, clRed, 0, 0) != u"SIM") {
    if (QWidget* g = DbgEstoque; g && g->isVisible()) g->setFocus();
    return false;
  }
  for (TDataSet* d : pendentes) kv::guarded([d] { d->Cancel(); });
  return true;
}

void TEstoqueCadastro::FormClose(QObject*, TCloseAction& Action) {
  MudaPasta(PastaPrograma);
  // The order matters: controls are unbound first, then the datasets are closed, then the module
  // is destroyed, so no control is left showing a dataset that is going away.
  desligaControles();
  if (Arquivos) {
    for (TZQuery* q :
         {&Arquivos->Natureza, &Arquivos->Estoque, &Arquivos->Cotacao, &Arquivos->VendedorCom, &Arquivos->GradeNovo,
          &Arquivos->EstUnidade, &Arquivos->PrecoHora, &Arquivos->EstoqueImagem, &Arquivos->EstoqueLoja}) {
      // Caught per dataset, so that one failing to close does not keep the following ones open or
      // stop the window from closing.
      try {
        q->Close();
      } catch (...) {
      }
    }
    try {
      Arquivos.reset();
    } catch (...) {
    }
  }
  // It pointed into the module just destroyed; null makes the toolbar handlers that test it do
  // nothing.
  TabelaAtiva = nullptr;
  Action = caFree;
}

void TEstoqueCadastro::FormDestroy(QObject*) {
  // The window that opened this one comes back maximized; it is null when the caller named none.
  if (JanelaRetorno) FormularioAberto(JanelaRetorno, wsMaximized, true);
}

// ---- What the data module asks of the screen

bool TEstoqueCadastro::BotaoLiberado(const QString& Botao) const {
  // The filter's button stands for the import mode: its panel is not on the
  // register yet, so the mode is kept apart.
  if (Botao == u"BtFiltro") return !ModoImportacao;
  const auto* b = findChild<QWidget*>(Botao);
  // isHidden tells whether the button itself was hidden, whereas isVisible would also be false
  // while the window is not yet on screen. An unknown name answers false.
  return b && b->isEnabled() && !b->isHidden();
}

void TEstoqueCadastro::DefineCondicaoFiltro(const QString& Condicao) { CondicaoFiltroEstoque = Condicao; }

// A condition made only of spaces counts as no filter, the same test FormShow makes before writing
// the total in the title.
bool TEstoqueCadastro::FiltroAtivo() const { return !CondicaoFiltroEstoque.trimmed().isEmpty(); }

QList<ProdutoGradeAuto> TEstoqueCadastro::ProdutosListados() {
  QList<ProdutoGradeAuto> r;
  if (!Arquivos) return r;
  TZQuery& e = Arquivos->Estoque;
  if (!e.Active() || e.IsEmpty()) return r;
  // Remembered because the walk below moves the dataset; the row is found again by this number at
  // the end.
  const QString atual = e.FieldByName(u"recno"_s)->AsString();
  // The walk over the rows neither repaints nor runs the row's page handlers.
  const TDataSetEvents eventos = e.Events();
  // Only the scroll handlers are removed from the copy; the other events stay connected during the
  // walk.
  TDataSetEvents quieto = eventos;
  quieto.BeforeScroll = nullptr;
  quieto.AfterScroll = nullptr;
  e.DisableControls();
  e.SetEvents(quieto);
  for (e.First(); !e.Eof(); e.Next())
    r.append({e.FieldByName(u"recno"_s)->AsString(), e.FieldByName(u"codigo"_s)->AsString(),
              e.FieldByName(u"empresa"_s)->AsString()});
  // Goes back to the starting row before the events are restored, so the return is as quiet as the
  // walk itself.
  e.Locate(u"recno"_s, atual, loCaseInsensitive);
  e.SetEvents(eventos);
  e.EnableControls();
  return r;
}

QString TEstoqueCadastro::CondicaoFiltro() const { return CondicaoFiltroEstoque; }

QWidget* TEstoqueCadastro::Controle(const QString& Nome) const { return findChild<QWidget*>(Nome); }

bool TEstoqueCadastro::DigitandoNaLista() const {
  const QWidget* atual = QApplication::focusWidget();
  // While a cell is being typed the focus may be on an editor inside the grid, so the grid's
  // children count as the list too.
  return atual && (atual == DbgEstoque || DbgEstoque->isAncestorOf(atual));
}

void TEstoqueCadastro::Foca(const QString& Nome) {
  if (QWidget* w = Controle(Nome)) FocaCampo(w, QString());
}

void TEstoqueCadastro::SelecionaColuna(const QString& Grade, const QString& Campo) {
  auto* g = findChild<TDBGrid*>(Grade);
  if (!g) return;
  // The position is counted among the visible columns. When the field is not among them, the
  // selection stays where it was.
  const QList<TColumn*> colunas = g->ColunasVisiveis();
  for (int i = 0; i < colunas.size(); ++i)
    if (colunas[i]->FieldName().compare(Campo, Qt::CaseInsensitive) == 0) {
      g->SetSelectedIndex(i);
      return;
    }
}

void TEstoqueCadastro::EscreveStatus(int Painel, const QString& Texto) {
  QLabel* paineis[] = {StatusPainel0, StatusPainel1, StatusPainel2};
  // Panels run from 0 to 2; any other number is ignored.
  if (Painel >= 0 && Painel < 3) paineis[Painel]->setText(Texto);
}

QString TEstoqueCadastro::PaginaAtual() const {
  return Pagina->currentWidget() ? Pagina->currentWidget()->objectName() : QString();
}


void TEstoqueCadastro::Ocupado(bool Sim) {
  // Qt stacks override cursors, so calls must come in pairs: two with true and one with false
  // leave the wait cursor showing.
  if (Sim) QApplication::setOverrideCursor(Qt::WaitCursor);
  else if (QApplication::overrideCursor()) QApplication::restoreOverrideCursor();
}

void TEstoqueCadastro::MostraPagina(const QString& Nome) {
  // A page that mostraAbas took out has no index in the tabs any more and is not switched to.
  if (auto* p = Pagina->findChild<QWidget*>(Nome); p && Pagina->indexOf(p) >= 0) Pagina->setCurrentWidget(p);
}

QStringList TEstoqueCadastro::EmpresasListadas() const {
  QStringList empresas;
  for (int i = 0; i < CbEmpresaEstoque->count(); ++i) empresas << CbEmpresaEstoque->item(i)->text();
  return empresas;
}

bool TEstoqueCadastro::EmpresaBaixaVisivel() const {
  // Answers false when the module is already gone or the field is not in the open list.
  const TField* f = Arquivos ? Arquivos->Estoque.FindField(u"empresabaixa"_s) : nullptr;
  return f && f->Visible();
}

bool TEstoqueCadastro::EdicaoDaTela() const { return tagAlterar_ == 100 || ModoImportacao; }

bool TEstoqueCadastro::Habilitada() const { return isEnabled(); }

// Returns the new total: 120 with a Delta of -1 gives 119.
int TEstoqueCadastro::MudaContagem(int Delta) { return Contagem += Delta; }

void TEstoqueCadastro::EscreveTitulo(const QString& Titulo) { SetCaption(Titulo); }

// ---- Opening

namespace {
// The open register brought up, else a new one shown (modal or not).
void abreCadastroEstoque(TForm* JanelaRetorno, bool Modal) {
  // A register already open is just brought forward: it keeps its own return window, and the
  // JanelaRetorno and Modal of this call are not used.
  if (EstoqueCadastro && !EstoqueCadastro->Liberado()) {
    EstoqueCadastro->SetWindowState(wsMaximized);
    EstoqueCadastro->BringToFront();
    return;
  }
  auto* tela = new TEstoqueCadastro();
  // Set before showing, because a modal ShowModal comes back only after the window was closed, too
  // late for FormDestroy to find it.
  tela->JanelaRetorno = JanelaRetorno;
  if (Modal) tela->ShowModal();
  else tela->Show();
}
}  // namespace

void AbreCadastroEstoque(TForm* JanelaRetorno) { abreCadastroEstoque(JanelaRetorno, false); }

void AbreCadastroEstoqueModal(TForm* JanelaRetorno) { abreCadastroEstoque(JanelaRetorno, true); }

void AbreCadastroEstoqueNoRegistro(const QString& Registro) {
  // A register left open gives way to the one of this product.
  if (EstoqueCadastro && !EstoqueCadastro->Liberado()) EstoqueCadastro->Close();
  auto* tela = new TEstoqueCadastro();
  // The number has to be in the box before the window is shown, as the filter runs from the show
  // handler below. The box is locked so the window stays on that product.
  tela->RegistroFiltro->setText(Registro);
  tela->RegistroFiltro->setReadOnly(true);
  tela->RegistroFiltro->setStyleSheet(u"background-color: silver;"_s);
  // The filter panel, shown as its own button shows it, lists that row alone;
  // the fiscal page is the one the log's row is about.
  tela->OnShow = [t = tela, mostra = tela->OnShow](QObject* s) {
    // The constructor's handler, FormShow, goes first because it opens the list. If that fails,
    // its Abort leaves here too and the filter is not run on a closed window.
    if (mostra) mostra(s);
    t->BtFiltroClick(t->BtFiltro);
    t->FiltroSigaClick(false, false);
    t->Pagina->setCurrentWidget(t->PgFiscal);
  };
  Screen->SetCursor(crDefault);
  tela->ShowModal();
}
