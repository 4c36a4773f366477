/*
 * Runs the stock movement screen: it builds the window, moves it from one movement type to another
 * and answers what the data module asks of its controls. The constructor connects the buttons and
 * creates the data module; the first show fills the type list, and from then on a type choice goes
 * through DefineNota, which sets the controls, applies the type to the queries and rebuilds the
 * list. Movimento carries the type and the list's state between the screen and the data module.
 * Button work is looked up by object name in a table shared by the whole process. The functions at
 * the end open the window, reusing or closing one that is already open.
 */
#include "stock/gui/EstMov.h"

#include <QComboBox>
#include <QFileInfo>
#include <QFont>
#include <QFontMetrics>
#include <QImage>
#include <QHash>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>

#include "app/core/FrmVariaveis.h"
#include "common/gui/DireitosDoPrograma.h"
#include "common/core/UntFuncoesGenericas_Mensagem.h"
#include "common/gui/F3Sql.h"
#include "common/gui/KvFaceBotao.h"
#include "common/gui/UntFuncoesGenericasDireitosForm.h"
#include "common/gui/UntFuncoesGenericasForm.h"
#include "customers/gui/CadCliente.h"
#include "db/ManutencaoInicial.h"
#include "common/SessaoPrograma.h"
#include "db/UntFuncoesSql.h"
#include "finance/CprRecibo.h"
#include "finance/UntFuncoesFinanceiro.h"
#include "platform/KvAbort.h"
#include "platform/KvArquivos.h"
#include "platform/KvBancoQuery.h"
#include "platform/KvTeclas.h"
#include "platform/gui/KvControles.h"
#include "platform/gui/KvControlesDb.h"
#include "platform/gui/KvCorGui.h"
#include "platform/gui/KvGrade.h"
#include "platform/gui/KvImageGen.h"
#include "products/gui/GrLancamentoSerial.h"
#include "products/gui/GrValidade.h"
#include "products/gui/GradeLancamento.h"
#include "products/gui/Kit.h"
#include "stock/EstMovConsultaRegras.h"
#include "stock/UntFuncoesEstoque.h"
#include "stock/gui/EstMovFiltro.h"
#include "stock/gui/EstMovOperacoes.h"
#include "stock/gui/EstMovPagamento.h"
#include "stock/gui/EstMovRegistros.h"
#include "stock/gui/EstMovTeclas.h"

namespace telamov {

// Created on the first call, so the table exists whatever the order in which static objects start.
// It outlives the windows, so an action receives its window as an argument and must not capture
// one.
QHash<QString, AcaoBotaoMovimento>& acoesMovimento() {
  static QHash<QString, AcaoBotaoMovimento> a;
  return a;
}

// The buttons that always work: help and leaving.
bool botaoDaPropriaTela(const QString& Nome) { return Nome == u"BtHelp" || Nome == u"SaidaGeral"; }

// The three bytes are equal, so this grey is the same colour in Qt's RGB and in the class
// library's BGR.
constexpr TColor kPrata = 0xC0C0C0;

// Qt lets a plain child widget show its parent's background unless autoFillBackground is set, so
// the flag goes with the colour. A null widget is ignored.
void pintaFundo(QWidget* w, TColor cor) {
  if (!w) return;
  w->setAutoFillBackground(true);
  kv::DefineCorControle(w, cor);
}

// F3/F4 on an item column: the lookup of that column writes the chosen value
// into the item (through its field's rules); codes and descriptions open the
// product search. False when the key is no lookup there.
bool consultaColunaItem(TEstoqueSaida& T, int Tecla) {
  // The order is fixed: decide which lookup the column has, make sure there is a row in edit or
  // insert, let the lookup write into its field, and then put the focus back in the grid.
  TEstoqueArq& a = *T.Arq;
  TZQuery& itens = a.Itens();
  // With no open item query or with a read-only grid there is nothing to fill, and false leaves
  // the key to the grid.
  if (!itens.Active() || T.DbgVendaDetalhe->ReadOnly()) return false;
  // A closed query, an empty one or an absent field gives an empty text, so the rules below can be
  // asked before any item exists.
  const auto texto = [](TZQuery& q, const char* c) {
    const TField* f = q.Active() && !q.IsEmpty() ? q.FindField(QLatin1String(c)) : nullptr;
    return f ? f->AsString() : QString();
  };
  // The rules see the key, the selected column, the movement type, the item's code, the header's
  // company and the server's date, so the workstation's clock has no part in the choice.
  const ConsultaItemMovimento c =
      ConsultaColunaItem(Tecla, T.ColunaSelecionada(QStringLiteral("DbgVendaDetalhe")), a.Movimento().Tipo.Tipo,
                         texto(itens, "codigo"), texto(a.Venda, "empresa"), DateToQDate(AgoraServidor(a.Sessao().Rede()).Data));
  // The key is no lookup in this column; returning here leaves the row untouched, neither edited
  // nor inserted.
  if (!c.Existe()) return false;
  if (c.Tipo == ConsultaItemMovimento::Acao::Produtos) {
    // The product search needs a line to work on. One already being inserted is used as it is, so
    // pressing the key twice does not begin two lines.
    if (itens.State() != dsInsert) a.IncluiLinha(itens);
    if (const AcaoBotaoMovimento p = acoesMovimento().value(QStringLiteral("VerProdutos"))) p(T);
  } else {
    // A code being typed in the cell is what the lookup searches: its field
    // takes it first (refused, the cell keeps it and no lookup opens).
    if (!T.DbgVendaDetalhe->EntregaEdicao()) return true;
    // An empty grid has no row to edit, so a line is begun first. The state is tested too, because
    // a line already begun must not be begun again.
    if (itens.IsEmpty() && itens.State() == dsBrowse) a.IncluiLinha(itens);
    TField* destino = itens.FindField(c.Destino);
    // The key still counts as taken when the query lacks the target field: true keeps the grid
    // from acting on it.
    if (!destino) return true;
    // The lookup writes straight into the field, and a dataset in browse state accepts no writes.
    // A row already in edit or insert is left as it is.
    if (itens.State() == dsBrowse) itens.Edit();
    TF3AjudaSql janela(&T);
    for (const ParametroSql& p : c.Parametros) janela.Parametros.append({p.Nome, p.Valor});
    janela.VerTabelaNovoSql(c.Tabela, c.Banco, c.Coluna, c.Extra1, c.Extra2, c.Titulo, c.Largura1, c.Largura2,
                            c.Largura3, c.Base, destino, c.Copia, c.Filtro, nullptr, QString(), true, c.TabelaEdicao,
                            c.Direito, QString(), 0);
  }
  // The lookup had its own window, so this one comes forward again before the grid takes the
  // focus.
  T.BringToFront();
  // An empty ColunaDepois keeps the column the clerk was in.
  T.FocaCampo(QStringLiteral("DbgVendaDetalhe"),
              c.ColunaDepois.isEmpty() ? T.ColunaSelecionada(QStringLiteral("DbgVendaDetalhe")) : c.ColunaDepois);
  // The step counts from the column just focused and stops at the last visible one: with 12
  // visible columns, index 10 and a step of 3, the smaller of 13 and 11 is 11.
  if (c.ColunasDepois > 0)
    T.DbgVendaDetalhe->SetSelectedIndex(std::min(T.DbgVendaDetalhe->SelectedIndex() + c.ColunasDepois,
                                                 int(T.DbgVendaDetalhe->ColunasVisiveis().size()) - 1));
  return true;
}

}  // namespace telamov

// Registering a name again replaces its action, and an empty action removes the name. No empty
// function is stored here, so TemAcaoMovimento can treat presence as having work to do.
void DefineAcaoMovimento(const QString& Botao, AcaoBotaoMovimento Acao) {
  if (Acao) telamov::acoesMovimento().insert(Botao, std::move(Acao));
  else telamov::acoesMovimento().remove(Botao);
}

bool TemAcaoMovimento(const QString& Botao) { return telamov::acoesMovimento().contains(Botao); }

// Returns a copy, which is empty when the name is not registered; the caller tests it before
// calling.
AcaoBotaoMovimento AcaoMovimento(const QString& Botao) { return telamov::acoesMovimento().value(Botao); }

// The action runs from a local copy, so it may replace or remove its own entry while running. The
// result says that an action existed, not that its work succeeded.
bool ExecutaAcaoMovimento(const QString& Botao, TEstoqueSaida& Tela) {
  const AcaoBotaoMovimento a = telamov::acoesMovimento().value(Botao);
  if (a) a(Tela);
  return bool(a);
}

TEstoqueSaida::TEstoqueSaida(QWidget* owner) : TEstoqueSaida(SessaoMovimentoDoPrograma(SessaoDoPrograma()), owner) {}

TEstoqueSaida::TEstoqueSaida(const SessaoMovimento& Sessao, QWidget* owner)
    : TForm(owner, QStringLiteral("EstoqueSaida")), sessao_(Sessao) {
  // The widgets must exist first: ligaBotoes searches the children and FormCreate fills them.
  setupUi(this);
  setObjectName(QStringLiteral("EstoqueSaida"));
  KeyPreview = true;
  // The form events go through lambdas to the methods of this class; FormShow does its work once
  // and FormClose lets the window go.
  OnShow = [this](QObject* s) { FormShow(s); };
  OnClose = [this](QObject* s, TCloseAction& a) { FormClose(s, a); };
  // The open movement screen is the one a closing report preview brings back.
  OnActivate = [this](QObject*) { EstoqueSaidaAberta = this; };
  // Connected before FormCreate registers its default actions. That works because a click looks
  // its action up at that moment, not here.
  ligaBotoes();
  FormCreate(this);
}

TEstoqueSaida::~TEstoqueSaida() {
  // Cleared only when it points here, since another movement window may have become the active one
  // meanwhile.
  if (EstoqueSaidaAberta == this) EstoqueSaidaAberta = nullptr;
  // The controls let go of the data module before it goes.
  for (TDBGrid* g : {DbgVenda, DbgVendaDetalhe, DbgRecPag}) g->SetDataSource(nullptr);
  for (TLigacaoControle* c : std::initializer_list<TLigacaoControle*>{
           DbChaveAcesso, DbIcmsFrete, DbDescontoTotal, DbAcrescimo, DbImportacao, TotalGeral, DbFrete})
    c->SetDataSource(nullptr);
  MemoVenda->SetDataSource(nullptr);
  MemoDetalhe->SetDataSource(nullptr);
  // Qt deletes the child widgets in the base destructor, after this body, so the controls outlive
  // the data module. That is why they were detached above and why the module is released
  // explicitly here.
  Arq.reset();
}

// Searches the whole tree of children by object name, the same names the type's steps use. The
// result is null for an unknown name, and callers test for it.
QWidget* TEstoqueSaida::controle(const QString& Nome) const { return findChild<QWidget*>(Nome); }

void TEstoqueSaida::ligaBotoes() {
  for (TImageGen* b : findChildren<TImageGen*>()) {
    // Copied into the handler, which runs long after this loop has ended.
    const QString nome = b->objectName();
    kv::Eventos(b)->OnClick = [this, nome](QObject*) {
      if (nome == u"BtHelp") {
        ChamaAjuda(QString::number(Movimento.Tipo.Ajuda), QStringLiteral("COMOUSAR"));
      } else if (nome == u"SaidaGeral") {
        // Leaving needs the answer "SIM"; any other answer, or closing the question, keeps the
        // window open.
        if (MostraMensagem(QStringLiteral("Deseja Sair do Movimento de Estoque ") + Sessao().Apelido() + u'?',
                           QStringLiteral("Responda-me"), QStringLiteral("?"), 0, clYellow, 0, 0) == u"SIM")
          Close();
      } else if (const AcaoBotaoMovimento a = telamov::acoesMovimento().value(nome)) {
        // A button with no registered action falls through and does nothing.
        a(*this);
      }
    };
  }
  // Leaving the field is what applies the discount; DescontoPercentualSaida ignores the event when
  // nothing was typed.
  kv::Eventos(EdDescontoPercentual)->OnExit = [this](QObject*) { DescontoPercentualSaida(); };
  // The import expenses open from their picture and their caption.
  for (QLabel* l : {ImDespesaImportacao, LbImportacao})
    kv::Eventos(l)->OnClick = [this](QObject*) { ExecutaAcaoMovimento(QStringLiteral("ImDespesaImportacao"), *this); };
}

// Works in two passes: the buttons listed for the system and module come first and are noted in
// feitos, then the fixed table below dresses those not yet done. Buttons absent from the form are
// skipped in both.
void TEstoqueSaida::carregaFiguras() {
  const QString pasta = sessao_.Base.Aparencia.ChaveModulo;
  QHash<QString, bool> feitos;
  for (const FiguraBotaoMovimento& f : FigurasBotoesMovimento(sessao_.Sistema(), sessao_.Modulo())) {
    auto* b = findChild<TImageGen*>(QString::fromLatin1(f.Botao));
    if (!b) continue;
    // A fixed picture has its full path in the list; the others are taken from the module's folder
    // under \btn\.
    const QString base =
        CaminhoPrograma(f.Fixa ? QString::fromLatin1(f.Arquivo)
                               : QStringLiteral("\\btn\\") + pasta + QString::fromLatin1(f.Arquivo));
    bool existe = false;
    // The pictures are numbered files, so a base ending in "Novo" is looked for as "Novo1.bmp",
    // "Novo1.jpg" and "Novo1.png". One of them is enough.
    for (const char* ext : {"1.bmp", "1.jpg", "1.png"}) existe = existe || QFileInfo::exists(base + QLatin1String(ext));
    // Without a picture the button normally stays and shows its icon and caption; those marked
    // SoSeFigura are hidden instead.
    if (existe) CarregaImagemBotao(b, base, nullptr, false, QString());
    else if (f.SoSeFigura) b->setVisible(false);
    FaceLegendaBotao(b, b->text(), 60, 44, QString::fromLatin1(f.Icone));
    feitos.insert(b->objectName(), true);
  }
  // The buttons of the entries, the filter and the freight: the program's pictures.
  const struct {
    const char* Botao;
    const char* Figura;
    const char* Icone;
  } outros[] = {{"BtRecPagRecibo", "\\bmp\\recibo.bmp", "document-new"},
                {"BtRecPagPromissoria", "\\bmp\\carne.bmp", "x-office-document"},
                {"BtRecPagEditar", "", "accessories-text-editor"},
                {"BtRecPagExcluir", "", "edit-delete"},
                {"SigaFrete", "\\bmp\\Siga.bmp", "go-next"},
                {"SaidaFrete", "\\bmp\\saida.bmp", "system-log-out"},
                {"BtImposto", "\\bmp\\imposto.bmp", "desenho-moeda"},
                {"FiltroSiga", "", "go-next"},
                {"SaidaFiltro", "", "system-log-out"},
                {"LimpaCampos", "", "edit-clear"},
                {"CancelaFiltro", "", "process-stop"},
                {"BtGrade", "", "x-office-spreadsheet"},
                {"BtEntrega", "", "desenho-carro"}};
  for (const auto& o : outros) {
    auto* b = findChild<TImageGen*>(QString::fromLatin1(o.Botao));
    // A button dressed in the first pass keeps that face.
    if (!b || feitos.contains(b->objectName())) continue;
    // An empty Figura means the button has no picture file, which leads to the icon further down.
    const QString arquivo = *o.Figura ? CaminhoPrograma(QString::fromLatin1(o.Figura)) : QString();
    const int altura = b->minimumHeight() > 0 ? b->minimumHeight() : 24;
    // Wide enough for the caption as the plate writes it, within the button's bounds.
    QFont fonte = b->font();
    fonte.setBold(true);
    // A quarter of the height, kept between 9 and 13 pixels: a height of 44 gives 11, 24 gives 6
    // and is raised to 9, and 60 gives 15 and is lowered to 13.
    fonte.setPixelSize(qMax(9, qMin(13, altura / 4)));
    // The caption's measured width plus 12 pixels of margin, held within limits: the lower one is
    // the designed minimum if above 30, else 56, and the upper one is at least 56. A caption of 70
    // pixels asks for 82.
    const int largura = qBound(b->minimumWidth() > 30 ? b->minimumWidth() : 56,
                               QFontMetrics(fonte).horizontalAdvance(b->text()) + 12, qMax(56, b->maximumWidth()));
    // The program's picture goes above the caption: the receipt's and the
    // promissory note's pictures alone look alike.
    if (!arquivo.isEmpty() && QFileInfo::exists(arquivo))
      FaceLegendaBotao(b, b->text(), largura, altura, QImage(arquivo));
    else
      FaceLegendaBotao(b, b->text(), largura, altura, QString::fromLatin1(o.Icone));
  }
  for (const char* im : {"\\bmp\\distribuir.bmp"}) {
    const QString arquivo = CaminhoPrograma(QString::fromLatin1(im));
    if (QFileInfo::exists(arquivo)) {
      ImDespesaImportacao->setPixmap(QPixmap(arquivo));
      RatiarDesconto->setPixmap(QPixmap(arquivo));
    }
  }
  const QString caminhao = CaminhoPrograma(QStringLiteral("\\bmp\\caminhao22.bmp"));
  if (QFileInfo::exists(caminhao)) ImFrete->setPixmap(QPixmap(caminhao));
}

// Run both when the window is created and when it closes, so marks do not pass from one use of the
// screen to the next. Without a temporary connection the network one is used.
void TEstoqueSaida::esvaziaMarcas() {
  EsvaziaMarcasDaEstacao(sessao_.Rede(), sessao_.Tmp() ? sessao_.Tmp() : sessao_.Rede(),
                         NomeSqlSeguro(sessao_.TabelaMaquina(QStringLiteral("marca"))));
}

// Called once, from the constructor, before the window is shown. The order counts: the list state
// is reset before the data module is built on it, and the bindings and the Liga functions come
// after the module exists.
void TEstoqueSaida::FormCreate(QObject*) {
  AjustaResolucao(this);
  carregaFiguras();
  const AparenciaCaixa& look = sessao_.Base.Aparencia;
  // The company's logo is preferred and the system's is the fallback; with neither, the picture
  // stays as designed. Scaling keeps the proportions within 90 by 90.
  const QImage logo = look.LogoEmpresa.isNull() ? look.LogoSistema : look.LogoEmpresa;
  if (!logo.isNull()) ImKelvor->setPixmap(QPixmap::fromImage(logo.scaled(90, 90, Qt::KeepAspectRatio)));
  // The marks of this workstation start empty (the accounts list's left in
  // the table end with their rows' grouping mark).
  esvaziaMarcas();
  RemoveMarca(QStringLiteral("e"));
  Movimento.Lista.CondicaoFiltro.clear();
  Movimento.Lista.ConsultaFiltro.clear();
  Movimento.Lista.OrdemItensEscolhida = false;
  Movimento.Lista.ColunaOrdemItens = 0;
  Movimento.Lista.ColunaOrdemFinanceiro = 0;
  Movimento.Lista.CampoOrdemItens = QStringLiteral("recno");
  Movimento.Lista.SentidoOrdem = QStringLiteral("desc");
  // The module gets this window as well as the movement state, and from here on Arq may be used.
  // Nothing above this line may touch it.
  Arq = std::make_unique<TEstoqueArq>(*this, Movimento, sessao_);
  // The user's name, a letter per line.
  NomeUsuarioMovimento->setPlainText(LetrasDoUsuario(sessao_.Apelido()).join(u'\n'));
  // The sellers and the companies of the filter.
  MontaListaVendedores(QString());
  // Both filter lists come from tables named for this workstation, read through the temporary
  // connection when there is one.
  TZConnection* tmp = sessao_.Tmp() ? sessao_.Tmp() : sessao_.Rede();
  PreencheComboSql(FuncionarioFiltro, tmp, sessao_.TabelaMaquina(QStringLiteral("ventp")), QStringLiteral("Nome"),
                   QString(), QString(), true, true);
  PreencheComboSql(EmpresaFiltro, tmp, sessao_.TabelaMaquina(QStringLiteral("tempempresav")),
                   QStringLiteral("Descricao"), QString(), QString(), true, true);
  // The configured list order.
  const OrdemConfigurada ordem = LeOrdemConfigurada(sessao_.Config.TipoOrdenacao);
  // Only kept here: DefineNota reads the order and its direction each time a type is chosen, and
  // uses "data" when this is empty.
  ordemConfigurada_ = ColunaDaOrdem(ordem.Nome, sessao_.Config.CampoConversao);
  sentidoConfigurado_ = ordem.Sentido;
  // Looks.
  for (QLabel* im : {ImTitulo, ImImposto, ImLbFrete})
    if (!look.Degradee.isNull()) im->setPixmap(QPixmap::fromImage(look.Degradee.scaled(im->width(), 20)));
  for (QWidget* w : {static_cast<QWidget*>(PnTipo), static_cast<QWidget*>(PnRecibo)}) {
    telamov::pintaFundo(w, look.Cor);
    kv::DefineCorFonteControle(w, look.CorFonteDegradee);
  }
  for (QLabel* l : {LbVenda, LbProdutos, LbRecPag}) {
    telamov::pintaFundo(l, look.Cor);
    kv::DefineCorFonteControle(l, look.CorFonte);
  }
  MostraEstadoTeclado(StatusMaiusculas, StatusNumerico);
  // The data sources.
  DbgVenda->SetDataSource(&Arq->DsVenda);
  DbgRecPag->SetDataSource(&Arq->DsRecPag);
  const struct {
    TLigacaoControle* c;
    const char* campo;
  } ligados[] = {{DbChaveAcesso, "danfe"},   {DbIcmsFrete, "icmsfrete"}, {DbDescontoTotal, "descontototal"},
                 {DbAcrescimo, "acrescimototal"}, {DbImportacao, "importacao"}, {TotalGeral, "total"},
                 {DbFrete, "frete"}};
  // These edits start on the header's source. DefineNota may later move DbFrete to the freight's
  // own source, according to the type.
  for (const auto& l : ligados) {
    l.c->SetDataSource(&Arq->DsVenda);
    l.c->SetDataField(QString::fromLatin1(l.campo));
  }
  // The header is typed in the list and its edits (each through its field's
  // rules); the total is computed, the ICMS of the freight follows the type.
  TotalGeral->SetReadOnly(true);
  DbIcmsFrete->SetReadOnly(true);
  MemoVenda->SetDataSource(&Arq->DsVenda);
  MemoVenda->SetDataField(QStringLiteral("observacao"));
  // The observation typed in its memo is stored as typed; whether the user may
  // change it is the field's change rule (the right "vendaalteralivre" for a sale).
  MemoVenda->SetEntregaPorValor(true);
  // Only the field is named here. The source is set in DefineNota, because Arq->DsItens() is read
  // after the type has been applied.
  MemoDetalhe->SetDataField(QStringLiteral("detalhada"));
  // Items are typed in their grid (each column through its field's rules); Ins
  // there begins one through the include's checks. The entries are read only.
  DbgRecPag->SetReadOnly(true);
  MemoDetalhe->SetReadOnly(true);
  // The defaults below are registered only where the name is free, so an action installed earlier
  // is kept. The lambdas take the window as a parameter and not this: the table remains after this
  // window is gone.
  if (!TemAcaoMovimento(QStringLiteral("BtExpedicao")))
    DefineAcaoMovimento(QStringLiteral("BtExpedicao"), [](TEstoqueSaida& t) { kv::guarded([&t] { t.Arq->EnviaExpedicao(); }); });
  // The item-side windows.
  if (!TemAcaoMovimento(QStringLiteral("BtGrade")))
    DefineAcaoMovimento(QStringLiteral("BtGrade"), [](TEstoqueSaida& t) { kv::guarded([&t] { t.Arq->BtGradeClick(); }); });
  if (!TemAcaoMovimento(QStringLiteral("BtKit")))
    DefineAcaoMovimento(QStringLiteral("BtKit"), [](TEstoqueSaida& t) { kv::guarded([&t] { t.Arq->BtKitClick(); }); });
  if (!TemAcaoMovimento(QStringLiteral("BtValidade")))
    DefineAcaoMovimento(QStringLiteral("BtValidade"),
                        [](TEstoqueSaida& t) { kv::guarded([&t] { t.Arq->BtValidadeClick(); }); });
  if (!TemAcaoMovimento(QStringLiteral("BtSerie")))
    DefineAcaoMovimento(QStringLiteral("BtSerie"), [](TEstoqueSaida& t) { kv::guarded([&t] { t.Arq->BtSerieClick(); }); });
  kv::Eventos(DbgVendaDetalhe)->OnKeyDown = [this](QObject*, int& Tecla, TShiftState Shift) {
    // Only the bare keys count; with Shift, Ctrl or Alt held, F3 and F4 pass this test by.
    if ((Tecla == VK_F3 || Tecla == VK_F4) && Shift == TShiftState()) {
      bool tomada = false;
      kv::guarded([&] { tomada = telamov::consultaColunaItem(*this, Tecla); });
      // A zeroed key is a consumed one. When no lookup took it, the key goes on to the grid
      // unchanged.
      if (tomada) Tecla = 0;
      return;
    }
    // Insert begins an item only from browse state; with an item already in edit or insert the key
    // is left alone and that row is not disturbed.
    if (Tecla != VK_INSERT || Shift != TShiftState() || Arq->Itens().State() != dsBrowse) return;
    Tecla = 0;
    kv::guarded([this] {
      // A header still being typed is stored first, through its checks: refused,
      // no item is begun and nothing the clerk types next is lost with it.
      if (Arq->Venda.State() == dsInsert || Arq->Venda.State() == dsEdit) Arq->Venda.Post();
      Arq->IncluiLinha(Arq->Itens());
    });
  };
  // These attach their handlers to a window whose data module and bindings are already in place,
  // which is why they come this late.
  LigaOperacoesMovimento(*this);
  LigaFiltroMovimento(*this);
  LigaPagamentoMovimento(*this);
  LigaTeclasMovimento(*this);
  LigaRegistrosMovimento(*this);
  // Captions with the currency.
  const QString& moeda = sessao_.Config.SimboloMoeda;
  LbMoeda->setText(moeda);
  LbTotalGeral->setText(QStringLiteral(" Total Geral em ") + moeda);
  LbAcrescimoTotal->setText(QStringLiteral(" Acréscimo ") + moeda);
  // No filter yet: the icon that opens the panel shows.
  FiltroOn->setVisible(false);
  FiltroOff->setVisible(true);
  BtAtivo->setVisible(false);
  // The extra item columns offered in the filter.
  QLabel* extras[] = {LbExtra1, LbExtra2, LbExtra3};
  QLineEdit* campos[] = {FtExtra1, FtExtra2, FtExtra3};
  // The fields are extra1 to extra3, one more than the array index. A label and its edit show
  // together, only if the item query has the field and it is visible, and the label takes the
  // field's own caption.
  for (int i = 0; i < 3; ++i) {
    const TField* f = Arq->VendaDet.FindField(QStringLiteral("extra") + QString::number(i + 1));
    const bool ver = f && f->Visible();
    extras[i]->setVisible(ver);
    campos[i]->setVisible(ver);
    if (ver) extras[i]->setText(f->DisplayLabel());
  }
}

// Must run before the window is shown: the values are parked in controls, and FormShow reads them
// back once.
void TEstoqueSaida::DefinePresets(const PresetsMovimento& P) {
  presets_ = P;
  // The number travels in this control's tooltip; a text there that is not blank makes FormShow
  // call MontaTelaEspecial.
  CkDecrescente->setToolTip(P.Numero);
  RecnoFiltro->setText(P.Recno);
  DocumentoFiltro->setText(P.Documento);
  if (!P.Modelo.isEmpty()) ModeloAbertura->setText(P.Modelo);
  // Filling the combo here makes montaTipos keep these types instead of building the list from the
  // user's rights.
  if (!P.Tipos.isEmpty()) {
    const QSignalBlocker b(CbTipo);
    CbTipo->clear();
    CbTipo->addItems(P.Tipos);
    // A selected type that is not in the list gives -1, raised to 0, so the first type is chosen,
    // as it is when none was named.
    CbTipo->setCurrentIndex(P.Selecionado.isEmpty() ? 0 : std::max(0, int(P.Tipos.indexOf(P.Selecionado))));
  }
}

void TEstoqueSaida::FormShow(QObject*) {
  // A show can come more than once, for instance after the window was hidden; the setup must not
  // run again and reset the type and the filter.
  if (mostrou_) return;
  mostrou_ = true;
  Arq->TabelaPrecoCliente.clear();
  if (!sessao_.Base.Maquina.trimmed().isEmpty()) {
    Caixa->setText(sessao_.Base.Maquina);
    PnCaixa->setVisible(true);
  }
  LbTipoEvento->setText(QStringLiteral("Movimento ") + sessao_.Config.Versao);
  // Two conditions must hold: the user's right, and an action registered for the button. With the
  // right but no action the button is still disabled, since clicking it would do nothing.
  const auto habilita = [this](TImageGen* b, const char* direito) {
    HabilitaBotao(b, sessao_.TemDireito(QString::fromLatin1(direito)) ? QStringLiteral("true") : QStringLiteral("false"),
                  QStringLiteral("40"));
    if (!TemAcaoMovimento(b->objectName()) && b->isEnabled()) b->setEnabled(false);
  };
  habilita(BtMenuEstoque, "EstVerEstoque");
  habilita(VerProdutos, "EstVerProdutos");
  montaTipos();
  // Connected only after montaTipos has filled the combo and run DefineNota itself, so filling the
  // list does not configure the type a second time.
  kv::Eventos(CbTipo)->OnChange = [this](QObject*) { DefineNota(); };
  // A document handed in by its number opens on that number's type.
  if (!CkDecrescente->toolTip().trimmed().isEmpty()) MontaTelaEspecial(CkDecrescente->toolTip());
  // A document opens on the type named by ModeloAbertura when the combo offers it; otherwise the
  // type already chosen stays. "Texto invisivel" counts as no model given.
  if (!DocumentoFiltro->text().trimmed().isEmpty()) {
    const int i = CbTipo->findText(ModeloAbertura->text());
    if (ModeloAbertura->text() != u"Texto invisivel" && i >= 0) {
      // Signals are blocked because DefineNota is called explicitly just below, whether or not the
      // index changed.
      const QSignalBlocker b(CbTipo);
      CbTipo->setCurrentIndex(i);
    }
    // The type comes first and the presets after it: DefineNota applies the type's own filter,
    // which would otherwise take the place of the document's condition.
    DefineNota();
    aplicaPresetsNoFiltro();
    FiltroOn->setVisible(true);
    // The icon tells that a filter is on, but it stays disabled because this filter came from the
    // caller.
    HabilitaBotao(FiltroOn, QStringLiteral("false"), QStringLiteral("40"));
  }
  DbgVenda->setFocus();
}

void TEstoqueSaida::montaTipos() {
  // A list handed in by DefinePresets is kept as it is; only the configuration of its selected
  // type is left to do.
  if (CbTipo->count() > 0) {
    DefineNota();
    return;
  }
  // Keeps clearing and filling from being seen as choices of type; the single DefineNota is the
  // one at the end.
  const QSignalBlocker b(CbTipo);
  CbTipo->clear();
  CbTipo->addItems(TiposOferecidos([this](const QString& d) { return sessao_.TemDireito(d); }, sessao_.Modulo()));
  // Without this right the operator filter is fixed to the user's own name. Read only rather than
  // emptied, so the text is still there to be read as a filter.
  if (!sessao_.TemDireito(QStringLiteral("movimentooutrosver"))) {
    OperadorFiltro->setText(sessao_.Apelido());
    OperadorFiltro->setReadOnly(true);
    telamov::pintaFundo(OperadorFiltro, telamov::kPrata);
  }
  if (!sessao_.TemDireito(QStringLiteral("movimentovendedorloginver"))) {
    const QString nome = PrimeiraMaiuscula(sessao_.Apelido());
    // A combo that is not editable can select only a text it holds, so the user's name is added
    // when the list of sellers lacks it.
    if (FuncionarioFiltro->findText(nome) < 0) FuncionarioFiltro->addItem(nome);
    FuncionarioFiltro->setCurrentText(nome);
    FuncionarioFiltro->setEnabled(false);
    telamov::pintaFundo(FuncionarioFiltro, telamov::kPrata);
  }
  // TipoInicial chooses among the texts actually offered. A choice not found gives -1 and becomes
  // the first entry; on an empty list Qt keeps the combo with nothing selected.
  CbTipo->setCurrentIndex(std::max(0, int(CbTipo->findText(TipoInicial(
                                          [this] {
                                            QStringList l;
                                            for (int i = 0; i < CbTipo->count(); ++i) l << CbTipo->itemText(i);
                                            return l;
                                          }())))));
  DefineNota();
}

bool TEstoqueSaida::validadeComLinhas() const {
  return !TabelaComRegistro(QStringLiteral("validade"), QString(), QString(), QString(), 0, sessao_.Rede());
}

// Starting again from the designed state makes the result independent of the type shown before.
// The steps must run in their given order, because the conditional ones test what earlier steps
// left.
void TEstoqueSaida::aplicaControles(const ConfiguracaoTipo& Tipo) {
  // The controls as designed, then the type's steps in order.
  for (auto i = ControlesProjetados().cbegin(); i != ControlesProjetados().cend(); ++i) {
    QWidget* w = controle(i.key());
    if (!w) continue;
    w->setVisible(i->Visivel);
    w->setEnabled(i->Habilitado);
    if (auto* b = qobject_cast<TImageGen*>(w)) {
      b->Picture3 = QPixmap();
      // A button without a designed hint keeps its tooltip, minus the mark for a missing right
      // that a previous type may have added.
      if (!i->Dica.isEmpty()) b->setToolTip(i->Dica);
      else b->setToolTip(b->toolTip().remove(MarcaSemDireito));
      b->Atualiza();
    }
  }
  for (const AcaoControle& a : Tipo.Acoes) {
    QWidget* w = controle(a.Nome);
    if (!w) continue;
    auto* b = qobject_cast<TImageGen*>(w);
    // The value is "true", "false" or the name of a right. For example, "EstVerProdutos" enables
    // the control only if the user holds that right. Buttons go through HabilitaBotao, which also
    // takes care of their look.
    const auto chave = [&] {
      if (b) HabilitaBotao(b, a.Valor, QStringLiteral("40"), [this](const QString& d) { return sessao_.TemDireito(d); });
      else w->setEnabled(a.Valor == u"true" || (a.Valor != u"false" && sessao_.TemDireito(a.Valor)));
    };
    switch (a.Acao) {
      case AcaoControle::Mostra: w->setVisible(true); break;
      case AcaoControle::Esconde: w->setVisible(false); break;
      case AcaoControle::Chave: chave(); break;
      // Applies the value only if the control is visible by now, so a step that hides it must come
      // earlier in the list to have effect.
      case AcaoControle::ChaveSeVisivel:
        if (kv::Visivel(w)) chave();
        break;
      // Can only narrow: a control already disabled by an earlier step is not enabled again by
      // this right.
      case AcaoControle::ChaveSeHabilitado:
        if (w->isEnabled()) chave();
        break;
      case AcaoControle::Habilita:
        w->setEnabled(true);
        w->setVisible(true);
        break;
      case AcaoControle::Desabilita: w->setEnabled(false); break;
      case AcaoControle::Texto:
        if (auto* l = qobject_cast<QLabel*>(w)) l->setText(a.Valor);
        break;
      case AcaoControle::Dica: w->setToolTip(a.Valor); break;
      // Both cases share the code: a control bound to data changes its read-only state, while one
      // without such a link is only repainted.
      case AcaoControle::SoLeitura:
      case AcaoControle::Editavel:
        if (auto* l = dynamic_cast<TLigacaoControle*>(w)) l->SetReadOnly(a.Acao == AcaoControle::SoLeitura);
        telamov::pintaFundo(w, a.Acao == AcaoControle::SoLeitura ? telamov::kPrata : clWindow);
        break;
      // Here the value is another control's name, and that control's preferred width becomes this
      // one's minimum.
      case AcaoControle::LarguraDe:
        if (QWidget* o = controle(a.Valor)) w->setMinimumWidth(o->sizeHint().width());
        break;
      case AcaoControle::Sobre: w->raise(); break;
    }
  }
  // Buttons whose work is not installed stay disabled (and unmarked).
  for (TImageGen* b : findChildren<TImageGen*>()) {
    // Runs last because the steps above may have enabled a button that has no action. Help and
    // leaving are exempt: ligaBotoes handles them without the table.
    const QString nome = b->objectName();
    if (!telamov::botaoDaPropriaTela(nome) && !TemAcaoMovimento(nome) && b->isEnabled()) b->setEnabled(false);
  }
}

// The one path by which a type takes effect, used for the first type, for a change in the combo
// and for presets. It works out the configuration, sets the controls, prepares the queries, builds
// the filtered list and only then attaches the items.
void TEstoqueSaida::DefineNota() {
  Screen->SetCursor(crSQLWait);
  ContextoTipo ctx;
  ctx.Sessao = &sessao_;
  ctx.Historico = Movimento.Historico;
  ctx.ValidadeComLinhas = validadeComLinhas();
  // The configuration is kept in tipo_ because the steps below read it long after the combo has
  // been consulted, from the start date to the freight's source.
  tipo_ = ConfiguraTipo(CbTipo->currentText(), ctx);
  Movimento.Tipo = tipo_.Tipo;
  ListaMovimento& l = Movimento.Lista;
  l.LimiteLista = 10;
  // The list state belongs to one type: the records noted as included are forgotten and the order
  // column goes back to its starting value.
  l.IncluidosSessao.clear();
  l.ColunaOrdem = 5;
  l.CampoOrdemItens = tipo_.CampoOrdemItens;
  l.ListaCurta = Ck10->isChecked();
  // Detached while the type changes, so the grid and the memo do not follow the item data through
  // the rebuild. They are attached again below, to the items of the new type.
  DbgVendaDetalhe->SetDataSource(nullptr);
  MemoDetalhe->SetDataSource(nullptr);
  aplicaControles(tipo_);
  Arq->AplicaTipo(tipo_);
  LbVenda->setText(tipo_.Tipo.Rotulo.join(u'\n'));
  SetCaption(tipo_.Tipo.LegendaJanela);
  switch (tipo_.DataInicial) {
    case DataInicialFiltro::Travada:
      // The fixed start date is the server's, not the workstation's, and the silver background
      // shows that it cannot be typed over.
      InicioFiltro->SetText(AgoraServidor(sessao_.Rede()).DataTexto);
      InicioFiltro->setReadOnly(true);
      telamov::pintaFundo(InicioFiltro, telamov::kPrata);
      break;
    case DataInicialFiltro::Limpa:
    case DataInicialFiltro::Destravada:
      // Limpa clears the date in any case, while Destravada clears it only if the previous type
      // had locked it. A date the user typed therefore survives a change between two unlocked
      // types. The test must come before setReadOnly(false).
      if (tipo_.DataInicial == DataInicialFiltro::Limpa || InicioFiltro->isReadOnly()) InicioFiltro->SetText(QString());
      InicioFiltro->setReadOnly(false);
      telamov::pintaFundo(InicioFiltro, clWindow);
      break;
  }
  // Some types keep the freight in its own dataset and the others in the header, so the edit
  // follows the type.
  DbFrete->SetDataSource(tipo_.FreteNoFrete ? &Arq->DsFrete : &Arq->DsVenda);
  if (tipo_.RecriaDevolucoes) Arq->RecriaDevolucoes();
  CbTipoListagem->clear();
  LbFornecedor->setVisible(tipo_.FornecedorNoFiltro);
  FtFornecedor->setVisible(tipo_.FornecedorNoFiltro);
  // The final steps: the configured order, the panel's filter, the list, its
  // count, the items.
  if (const TField* f = Arq->Venda.FindField(ordemConfigurada_); f && !f->Visible()) CbOrdem->setCurrentIndex(-1);
  // Before MontaMovimento, so that the list is built with the filter already in place.
  AplicaFiltroDoTipo(*this);
  // "Crescente", in any letter case, gives an empty direction, which SQL reads as ascending; any
  // other setting gives "desc".
  l.SentidoOrdem = sentidoConfigurado_.compare(QLatin1String("Crescente"), Qt::CaseInsensitive) == 0
                       ? QString()
                       : QStringLiteral("desc");
  MontaMovimento(ordemConfigurada_.isEmpty() ? QStringLiteral("data") : ordemConfigurada_);
  Arq->ContaMovimento();
  DbgVendaDetalhe->SetDataSource(&Arq->DsItens());
  MemoDetalhe->SetDataSource(&Arq->DsItens());
  // Attached once the list is built, so opening it does not load items row by row. The explicit
  // call that follows loads those of the first selected header, which no scroll event announces.
  Arq->Venda.AfterScroll = [this](TDataSet*) { Arq->ScrollVenda(); };
  Arq->ScrollVenda();
  if (tipo_.AtualizaCabecalho) Arq->Venda.Refresh();
  // The tag carries the type's help number, so help asked from these controls follows the type.
  for (QWidget* w : std::initializer_list<QWidget*>{CbTipo, DbgVenda, DbgVendaDetalhe, BtHelp, MemoDetalhe, MemoVenda})
    kv::DefineTag(w, tipo_.Tipo.Ajuda);
  // The grids' pick lists of the type.
  MontaPicktList(*this);
  Screen->SetCursor(crDefault);
}

// Reduces the combo to the one type the number stands for. An unknown number leaves it empty with
// nothing selected, and DefineNota then works from an empty text.
void TEstoqueSaida::MontaTelaEspecial(const QString& Numero) {
  {
    // The inner block ends the silence before DefineNota runs, so only the refilling of the combo
    // is muted.
    const QSignalBlocker b(CbTipo);
    CbTipo->clear();
    const TipoMovimento t = TipoDoNumero(Numero);
    if (t != TipoMovimento::Nenhum) CbTipo->addItem(TextoDoTipo(t, sessao_.Modulo()));
    CbTipo->setCurrentIndex(CbTipo->count() > 0 ? 0 : -1);
  }
  DefineNota();
  aplicaPresetsNoFiltro();
}

// Turns the parked presets into a condition with named parameters. Record 152 and document 88 give
// "recno=:recnofiltro and Numero=:documentofiltro", the values going separately.
void TEstoqueSaida::aplicaPresetsNoFiltro() {
  ListaMovimento& l = Movimento.Lista;
  QStringList condicoes;
  l.ParametrosFiltro.clear();
  const QString recno = RecnoFiltro->text().trimmed();
  if (!recno.isEmpty()) {
    condicoes << QStringLiteral("recno=:recnofiltro");
    // The record number is passed as a number; a text that is not one becomes 0.
    l.ParametrosFiltro.insert(QStringLiteral("recnofiltro"), recno.toLongLong());
  }
  const QString documento = DocumentoFiltro->text().trimmed();
  if (!documento.isEmpty()) {
    condicoes << QStringLiteral("Numero=:documentofiltro");
    l.ParametrosFiltro.insert(QStringLiteral("documentofiltro"), documento);
    // The caller's document only: another company numbers its documents alike.
    if (!presets_.Empresa.isEmpty()) {
      condicoes << QStringLiteral("Empresa=:empresafiltro");
      l.ParametrosFiltro.insert(QStringLiteral("empresafiltro"), presets_.Empresa);
    }
  }
  // Without a record or a document there is nothing to narrow, so the list and the filter icons
  // stay as DefineNota left them.
  if (condicoes.isEmpty()) return;
  // Replaces the condition held until now; the presets are not added to it.
  l.CondicaoFiltro = condicoes.join(QStringLiteral(" and "));
  l.FiltroAtivo = true;
  FiltroOn->setVisible(true);
  FiltroOff->setVisible(false);
  // The list is rebuilt in its current order. The count and the items follow by hand because
  // MontaMovimento keeps the scroll event silent.
  MontaMovimento(l.CampoOrdem);
  Arq->ContaMovimento();
  Arq->ScrollVenda();
}

// The caller must call Arq->ScrollVenda afterwards, as DefineNota and aplicaPresetsNoFiltro do, or
// the items would still be those of the earlier row.
void TEstoqueSaida::MontaMovimento(const QString& Campo) {
  Movimento.Lista.CampoOrdem = Campo;
  // The scroll handler is set aside while the list opens, since moving through the rows would load
  // the items again and again. It is put back before the grid is dressed.
  const TDataSetNotifyEvent rolagem = Arq->Venda.AfterScroll;
  Arq->Venda.AfterScroll = nullptr;
  Arq->MontaMovimento(Campo);
  Arq->Venda.AfterScroll = rolagem;
  vesteCabecalho();
}

void TEstoqueSaida::vesteGrade(TDBGrid* Grade, TDataSet* Dados, QLabel* Rotulo, int ColunaDestaque) {
  if (!Grade || !Dados) return;
  // The columns of the visible fields, those with a place of their own put there.
  QList<TField*> ordem;
  QList<QPair<int, TField*>> posicionados;
  for (TField* f : Dados->FieldList()) {
    // A tag above zero is a position counted from 1; zero or less means the field keeps its
    // natural order.
    if (f->Tag() > 0) posicionados.append({f->Tag() - 1, f});
    else ordem.append(f);
  }
  // Stable, so two fields asking for the same position keep the order they have in the dataset.
  std::stable_sort(posicionados.begin(), posicionados.end(),
                   [](const auto& a, const auto& b) { return a.first < b.first; });
  // Inserted from the lowest position up, so a later insertion does not shift an earlier one: A, B
  // and C with D tagged 2 give A, D, B, C. A position past the end goes last. Hidden fields still
  // count here, being skipped only when the columns are made.
  for (const auto& p : posicionados) ordem.insert(std::min(p.first, int(ordem.size())), p.second);
  TDBGridColumns& colunas = Grade->Columns();
  colunas.Clear();
  for (TField* f : ordem) {
    if (!f->Visible()) continue;
    TColumn* c = colunas.Add();
    c->SetFieldName(f->FieldName());
    c->Title.Caption = f->DisplayLabel();
    // Room for the column's characters (digits are the widest a number shows).
    const QFontMetrics m(c->Font.ParaQt());
    // The longer of the field's width and its caption, plus one, kept between 3 and 40 characters.
    // A width of 10 with a caption of 8 gives 11; with a zero 7 pixels wide that makes 11 * 7 + 8
    // = 85 pixels.
    const int letras = std::min(40, std::max(3, std::max(f->DisplayWidth(), int(f->DisplayLabel().size())) + 1));
    c->SetWidth(letras * m.horizontalAdvance(u'0') + 8);
    // Read-only and grey columns are painted silver.
    if (!f->Origin().isEmpty() || f->ReadOnly()) c->Color = telamov::kPrata;
  }
  // The mask drops Qt's alpha byte. The swap below then exchanges the outer bytes, so 0x112233
  // becomes 0x332211. Without a label the title uses clBtnFace and black, and the swapped value is
  // not used.
  const TColor fundo = Rotulo ? Rotulo->palette().color(QPalette::Window).rgb() & 0xFFFFFF : clBtnFace;
  // Qt's RGB and the class library's BGR differ in byte order.
  const TColor cor = ((fundo & 0xFF) << 16) | (fundo & 0xFF00) | ((fundo >> 16) & 0xFF);
  FormataTituloGrade(Grade, Rotulo ? cor : clBtnFace, Rotulo ? sessao_.Base.Aparencia.CorFonte : clBlack, ColunaDestaque);
}

void TEstoqueSaida::vesteCabecalho() {
  // On a narrow window the font shrinks before the columns are made, leaving more of them in view.
  if (width() < 1000) {
    QFont f(QStringLiteral("Sans Serif"), 7);
    DbgVenda->setFont(f);
  }
  vesteGrade(DbgVenda, &Arq->Venda, LbVenda, Movimento.Lista.ColunaOrdem);
  const TField* empresa = Arq->Venda.FindField(QStringLiteral("empresa"));
  // The company column is the starting place when the type shows it; otherwise the client's name
  // is.
  const QString selecionada = empresa && empresa->Visible() ? QStringLiteral("empresa") : QStringLiteral("nomecliente");
  const QList<TColumn*> visiveis = DbgVenda->ColunasVisiveis();
  for (int i = 0; i < visiveis.size(); ++i)
    if (visiveis[i]->FieldName().compare(selecionada, Qt::CaseInsensitive) == 0) DbgVenda->SetSelectedIndex(i);
  excluirHabilitado_ = BtExcluir->isEnabled();
  const TField* placa = Arq->Venda.FindField(QStringLiteral("placa"));
  // The plate filter makes sense only when the list shows the plate, so its label and edit follow
  // that field.
  LbPlaca->setVisible(placa && placa->Visible());
  PlacaFiltro->setVisible(placa && placa->Visible());
}

void TEstoqueSaida::VesteItens() {
  DbgVendaDetalhe->setFont(QFont(QStringLiteral("Sans Serif"), 7));
  // A detached grid is left detached: during DefineNota the items must not be attached before the
  // list is ready. Only a grid still on another source is moved to the current one.
  if (DbgVendaDetalhe->DataSource() != &Arq->DsItens() && DbgVendaDetalhe->DataSource())
    DbgVendaDetalhe->SetDataSource(&Arq->DsItens());
  vesteGrade(DbgVendaDetalhe, &Arq->Itens(), LbProdutos, Movimento.Lista.ColunaOrdemItens);
}

void TEstoqueSaida::VesteFinanceiro() {
  // Attaches the grid again after SoltaFinanceiro has released it; the columns are then rebuilt
  // from the entries' fields.
  DbgRecPag->SetDataSource(&Arq->DsRecPag);
  vesteGrade(DbgRecPag, &Arq->RecPag, LbRecPag, Movimento.Lista.ColunaOrdemFinanceiro);
}

QString TEstoqueSaida::CampoOrdemFinanceiro() const {
  const QList<TColumn*> c = DbgRecPag->ColunasVisiveis();
  // The index counts visible columns, so it may fall outside the grid when it has fewer columns,
  // or none yet; the order is then "Documento".
  const int i = Movimento.Lista.ColunaOrdemFinanceiro;
  return i >= 0 && i < c.size() ? c[i]->FieldName() : QStringLiteral("Documento");
}

bool TEstoqueSaida::ItensVisiveis() const { return kv::Visivel(DbgVendaDetalhe); }

void TEstoqueSaida::EscreveStatus(const QString& Texto) { StatusTexto->setText(Texto); }

void TEstoqueSaida::MostraDescontoPercentual(const QString& Texto) {
  EdDescontoPercentual->setText(Texto);
  // A percentage written by the program must not look typed, or leaving the field would apply it
  // as a new discount.
  EdDescontoPercentual->setModified(false);
}

// ---------------------------------------------------------------------------
// What the header's rules ask of the screen
// ---------------------------------------------------------------------------

void TEstoqueSaida::FocaCampo(const QString& Controle, const QString& Coluna) {
  QWidget* w = controle(Controle);
  if (!w) return;
  if (auto* g = qobject_cast<TDBGrid*>(w); g && !Coluna.isEmpty()) {
    // The client is typed through its name's column.
    const TField* f = g->DataSource() && g->DataSource()->DataSet()
                          ? g->DataSource()->DataSet()->FindField(Coluna)
                          : nullptr;
    // When the type hides the client's code, a request for that column goes to the name's column;
    // otherwise the column asked for would not be found.
    const QString nome = Coluna.compare(QLatin1String("cliente"), Qt::CaseInsensitive) == 0 && f && !f->Visible()
                             ? QStringLiteral("nomecliente")
                             : Coluna;
    const QList<TColumn*> visiveis = g->ColunasVisiveis();
    for (int i = 0; i < visiveis.size(); ++i)
      if (visiveis[i]->FieldName().compare(nome, Qt::CaseInsensitive) == 0) g->SetSelectedIndex(i);
  } else if (auto* g2 = qobject_cast<TDBGrid*>(w)) {
    // A grid asked for without a column starts at its first one. With a column that is not
    // visible, the branch above leaves the selection where it was.
    g2->SetSelectedIndex(0);
  }
  // The column is selected even if the grid cannot take the focus now, so it is right when the
  // grid is entered later.
  if (kv::Visivel(w) && w->isEnabled()) w->setFocus();
}

bool TEstoqueSaida::ControleVisivel(const QString& Nome) const {
  const QWidget* w = controle(Nome);
  // isHidden tells whether the control itself was hidden, so the answer does not change while the
  // window has not been shown yet; isVisible would be false then.
  return w && !w->isHidden();
}

bool TEstoqueSaida::ControleHabilitado(const QString& Nome) const {
  const QWidget* w = controle(Nome);
  return w && w->isEnabled();
}

// The mode is kept as the tag of the delete button, where 2 stands for the items.
bool TEstoqueSaida::ModoItens() const { return kv::Tag(BtExcluir) == 2; }

// An unknown grid or one with no selected field gives an empty name, which callers can pass on
// without a test.
QString TEstoqueSaida::ColunaSelecionada(const QString& Grade) const {
  const auto* g = findChild<TDBGrid*>(Grade);
  const TField* f = g ? g->SelectedField() : nullptr;
  return f ? f->FieldName() : QString();
}

bool TEstoqueSaida::ObservacaoComFoco() const { return MemoVenda->hasFocus(); }

QStringList TEstoqueSaida::OpcoesColuna(const QString& Grade, const QString& Coluna) const {
  auto* g = findChild<TDBGrid*>(Grade);
  if (!g) return {};
  // Only visible columns are searched, so a hidden column gives an empty list just as a column
  // without options does.
  for (TColumn* c : g->ColunasVisiveis())
    if (c->FieldName().compare(Coluna, Qt::CaseInsensitive) == 0) return c->PickList;
  return {};
}

// Lets the entries' query change without the grid following it; VesteFinanceiro attaches the grid
// again.
void TEstoqueSaida::SoltaFinanceiro() { DbgRecPag->SetDataSource(nullptr); }

void TEstoqueSaida::PerguntaVendaConsignada() {
  if (const AcaoBotaoMovimento a = telamov::acoesMovimento().value(QStringLiteral("F3DbgVenda"))) a(*this);
}

void TEstoqueSaida::ConsultaItensConsignados() {
  ItensConsignadosMovimento(*this);
  ColunaEscolhidaNaCelula = true;
}

void TEstoqueSaida::CadastraCliente(const QString& Nome, const QString& Empresa) {
  // The window is out of the way during the call and comes back maximised, whatever its state was
  // before.
  SetWindowState(wsMinimized);
  AbreCadastroCliente(Nome, Empresa);
  SetWindowState(wsMaximized);
}

bool TEstoqueSaida::MontaKit(const QString& Empresa, const QString& Numero, const QString& Codigo,
                             const QString& Maquina, const QString& Tipo) {
  auto* f = new TKitTmpForm(this);
  const bool r = f->MontarKit(Empresa, Numero, Codigo, Maquina, Tipo);
  delete f;
  BringToFront();
  return r;
}

// An empty optional means the distribution was not made, for an empty answer or "0". That differs
// from a list with no lines, so the caller must test the optional first.
std::optional<QList<LinhaGrade>> TEstoqueSaida::DistribuiGrade(const ChamadaGrade& Chamada) {
  auto* f = new TGradeLancamento(this);
  const QString r = f->AbrirCamposGrade(Chamada);
  // Copied out before the form that holds the lines is deleted.
  const QList<LinhaGrade> linhas = f->Linhas();
  delete f;
  BringToFront();
  if (r.isEmpty() || r == u"0") return std::nullopt;
  return linhas;
}

QString TEstoqueSaida::AbreValidade(const QString& Codigo, const QString& Empresa, const QString& Lote,
                                    const QString& TipoNome) {
  auto* f = new TGeralValidade(this);
  // The answer comes back through the last argument and stays empty if the form writes nothing to
  // it.
  QString r;
  f->ExecutarValidade(Codigo, Empresa, Lote, TipoNome, r);
  delete f;
  BringToFront();
  return r;
}

void TEstoqueSaida::LancaSeriais(const ItemSerial& Item, TDataSet* Itens) {
  auto* f = new TLancSeriais(this);
  f->LancamentoSerial(Item, Itens);
  delete f;
  BringToFront();
}

bool TEstoqueSaida::LimiteCredito(const QString& Cliente, const QString& Empresa, Currency Valor) {
  // The check also brings the customer's price list, which the next items read.
  return VerificaLimiteCredito(SessaoDoPrograma(), Cliente, Empresa, double(Valor), &Arq->TabelaPrecoCliente);
}

// The two arguments go unused: the registered action receives the window and reads what it needs
// from there.
void TEstoqueSaida::RelacaoDevolucaoConsignacao(const QString&, const QString&) {
  if (const AcaoBotaoMovimento a = telamov::acoesMovimento().value(QStringLiteral("RelacaoDevolucaoConsignacao")))
    a(*this);
}

void TEstoqueSaida::PagamentoFrete() {
  // The same action as the freight picture, so both ways lead to one payment routine; without a
  // registered action nothing happens.
  if (const AcaoBotaoMovimento a = telamov::acoesMovimento().value(QStringLiteral("ImFrete"))) a(*this);
}

void TEstoqueSaida::CancelaEdicao() {
  // Only a dataset in edit or insert is cancelled, so the call is harmless when nothing is being
  // typed. The items are those of the current type.
  for (TDataSet* d : {static_cast<TDataSet*>(&Arq->Venda), static_cast<TDataSet*>(&Arq->Itens())})
    if (d->State() == dsEdit || d->State() == dsInsert) d->Cancel();
}

void TEstoqueSaida::DescontoPercentualSaida() {
  if (!EdDescontoPercentual->isModified()) return;
  // Cleared before the calculation: the message below takes the focus away, and a second exit
  // event would otherwise apply the same discount again.
  EdDescontoPercentual->setModified(false);
  const AvisoMovimento a = Arq->DescontoPercentual(EdDescontoPercentual->text());
  // An empty notice means the discount was accepted, and nothing more needs showing.
  if (a.Vazio()) return;
  MostraMensagem(a.Texto, a.Titulo, a.Tipo, 0, clRed, 0, 0);
  // After a refusal the field goes back to the percentage worked out from the document's discount
  // and total, so the refused text does not stay on screen.
  MostraDescontoPercentual(
      TextoDescontoPercentual(double(Movimento.Documento.DescontoTotal), double(Movimento.Documento.Total)));
  DbgVenda->setFocus();
}

void TEstoqueSaida::FormClose(QObject*, TCloseAction& Action) {
  esvaziaMarcas();
  RemoveMarca(QStringLiteral("e"));
  for (TZQuery* q : {&Arq->RecPag, &Arq->VendaDet, &Arq->OsDet, &Arq->Venda, &Arq->Frete, &Arq->Estoque}) {
    // The handler goes before the query closes, so that closing cannot set off another loading of
    // items.
    q->AfterScroll = nullptr;
    q->Close();
  }
  // The window that opened this one comes back maximised. The pointer is cleared so that a second
  // close does not bring it forward again.
  if (Chamador) {
    Chamador->setWindowState(Qt::WindowMaximized);
    Chamador->show();
    Chamador = nullptr;
  }
  Screen->SetCursor(crDefault);
  // The form is freed after closing, so the openers do not delete it, and the destructor finishes
  // the detaching.
  Action = caFree;
}

// ---------------------------------------------------------------------------
// Openers
// ---------------------------------------------------------------------------

TEstoqueSaida* MovimentoEstoqueAberto() {
  // A window already released but still listed is passed over; returning it would hand the caller
  // a form about to disappear.
  for (TForm* f : Screen->ListaForms())
    if (auto* t = qobject_cast<TEstoqueSaida*>(f); t && !t->Liberado()) return t;
  return nullptr;
}

TEstoqueSaida* AbreMovimentoEstoque(QWidget* Chamador) {
  // An open window is brought forward as it stands, with its type and filter. The new caller is
  // neither minimised nor recorded in it.
  if (TEstoqueSaida* aberta = MovimentoEstoqueAberto()) {
    aberta->SetWindowState(wsMaximized);
    aberta->BringToFront();
    return aberta;
  }
  const SessaoMovimento sessao = SessaoMovimentoDoPrograma(SessaoDoPrograma());
  // The cash register number is required before the window is built, except in the module named by
  // kModuloNuvem.
  if (sessao.Modulo() != QLatin1String(kModuloNuvem)) ExigeNumeroCaixaDoPrograma();
  auto* tela = new TEstoqueSaida(sessao);
  if (Chamador) {
    // Recorded before being minimised, so FormClose knows which window to bring back.
    tela->Chamador = Chamador;
    Chamador->setWindowState(Qt::WindowMinimized);
  }
  tela->SetWindowState(wsMaximized);
  tela->Show();
  return tela;
}

void AbreMovimentoEstoqueModal(const PresetsMovimento& Presets, QWidget* Chamador, const SessaoMovimento* Sessao) {
  // Unlike the ordinary opener, this one closes a window already open instead of reusing it,
  // because presets take effect only on a first show.
  if (TEstoqueSaida* aberta = MovimentoEstoqueAberto()) aberta->Close();
  // Without a session of its own, the window takes the program's.
  auto* tela = Sessao ? new TEstoqueSaida(*Sessao) : new TEstoqueSaida();
  // Between construction and show: the controls exist by now, and FormShow has not read them yet.
  tela->DefinePresets(Presets);
  tela->Chamador = Chamador;
  tela->SetWindowState(wsMaximized);
  tela->ShowModal();
}
