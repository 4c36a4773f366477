/*
 * Runs the till's product search window: what is typed, scanned or clicked in it becomes a query
 * on EstoqueCx, and the grid and detail texts show its rows. Mostrar sets the base condition onde_
 * through Prepara and opens the window modally; MontarFiltroEstoque adds each search's condition
 * and order to it, while the reference search builds its own SQL. A picked row passes through
 * panels laid over the same window (price by form of payment, another company's stock, then the
 * confirmation), which gather the answer in Resultado. The product itself enters Resultado when
 * the confirmation is accepted, so an empty product means nothing was chosen. The functions at the
 * end build the window for a session and carry the chosen price, form and company between it and
 * the sale in progress.
 */
#include "pos/gui/ProdCx.h"

#include <QCoreApplication>
#include <QHeaderView>
#include <QKeyEvent>
#include <QTableWidgetItem>
#include <optional>

#include "app/core/FrmVariaveis.h"
#include "app/core/FrmVariaveis_Configuracao.h"
#include "app/core/FrmVariaveis_Venda.h"
#include "common/SessaoPrograma.h"
#include "common/gui/DireitosDoPrograma.h"
#include "common/core/UntFuncoesGenericas.h"
#include "common/gui/F3Sql.h"
#include "common/gui/GrTeclado.h"
#include "common/gui/UntFuncoesGenericasForm.h"
#include "db/KvConnect.h"
#include "platform/KvAbort.h"
#include "platform/KvBancoErro.h"
#include "platform/KvSysUtils.h"
#include "platform/KvTimer.h"
#include "platform/gui/KvCorGui.h"
#include "pos/CxSessaoCaixa.h"
#include "products/gui/GradeSaldo.h"
#include "products/gui/Kit.h"
#include "stock/UntFuncoesEstoque.h"

namespace {

QString dinheiroProdCx(double v) { return FormatFloat(QStringLiteral("#,##0.00"), v); }

// The item is created without an owner; QTableWidget::setItem takes it over and deletes the one it
// replaces, so the tables can be refilled without freeing anything here.
QTableWidgetItem* celula(const QString& texto, bool direita = false) {
  auto* i = new QTableWidgetItem(texto);
  if (direita) i->setTextAlignment(Qt::AlignRight | Qt::AlignVCenter);
  return i;
}

// A blank configured name falls back to the currency symbol plus Padrao, which brings its own
// leading space: "R$" and " Venda" give "R$ Venda". Padrao is read as UTF-8 because some of the
// defaults carry accents.
QString nomePreco(const QString& Nome, const QString& Simbolo, const char* Padrao) {
  return Nome.trimmed().isEmpty() ? Simbolo + QString::fromUtf8(Padrao) : Nome;
}

}  // namespace

TListaProdutosCaixa::TListaProdutosCaixa(QWidget* owner) : TListaProdutosCaixa(SessaoCaixaDoPrograma(), owner) {}

// Wires the events before FormCreate applies the settings. The key handlers receive the key by
// reference and blank it once they have dealt with it, so that the control does not act on it as
// well.
TListaProdutosCaixa::TListaProdutosCaixa(const SessaoCaixa& Sessao, QWidget* owner)
    : TForm(owner, QStringLiteral("ListaProdutosCaixa")),
      UnidadesRelacionadas(Sessao.Config.UsaUnidadeRelacionada),
      EstoqueCx(Sessao.Rede),
      sessao_(Sessao) {
  setupUi(this);
  SetPosition(poScreenCenter);
  KeyPreview = false;
  // Ties each combinable search field to its kind; textos() and BuscaKeyPress work from this
  // table. EdReferencia and EdLeitor stay out because each of them searches alone, with its own
  // condition. A new combinable field has to be added here, or its text takes no part in the
  // searches.
  campos_ = {{DescricaoProduto, CampoBusca::Descricao}, {CodProduto, CampoBusca::Codigo},
             {SubGrupo, CampoBusca::SubGrupo},          {CodExtra1, CampoBusca::Extra1},
             {CodFornecedor, CampoBusca::CodigoFabrica}, {EdFornecedor, CampoBusca::Fornecedor}};
  for (const Campo& c : campos_) {
    kv::Eventos(c.Edit)->OnKeyPress = [this](QObject* s, QChar& k) { BuscaKeyPress(s, k); };
    kv::Eventos(c.Edit)->OnKeyDown = [this](QObject* s, int& k, TShiftState sh) { BuscaKeyDown(s, k, sh); };
  }
  kv::Eventos(EdReferencia)->OnKeyPress = [this](QObject* s, QChar& k) { EdReferenciaKeyPress(s, k); };
  kv::Eventos(EdReferencia)->OnKeyDown = [this](QObject* s, int& k, TShiftState sh) { BuscaKeyDown(s, k, sh); };
  // The reference search runs on leaving the field, not on a key: Enter merely moves the focus on,
  // and that triggers this handler.
  kv::Eventos(EdReferencia)->OnExit = [this](QObject* s) { EdReferenciaExit(s); };
  kv::Eventos(EdLeitor)->OnKeyPress = [this](QObject* s, QChar& k) { EdLeitorKeyPress(s, k); };
  // While the choice panel is up, a search field passes the focus to "Finalizar Pesquisa".
  for (QLineEdit* e : {DescricaoProduto, CodProduto, SubGrupo, CodExtra1, CodFornecedor, EdFornecedor, EdReferencia,
                       EdLeitor})
    kv::Eventos(e)->OnEnter = [this](QObject*) {
      if (PnEscolha->isVisible()) BtFinalizar->setFocus();
    };
  // On a touch workstation a click on a search field opens the keypad; the value
  // it gives is searched as if typed, then entered.
  for (QLineEdit* e : {DescricaoProduto, CodProduto, SubGrupo, CodExtra1, CodFornecedor, EdFornecedor, EdReferencia,
                       EdLeitor})
    kv::Eventos(e)->OnClick = [this, e](QObject*) { tecladoNaBusca(e); };
  // The supplier's name from the suppliers' lookup.
  kv::Eventos(LbFornecedor)->OnClick = [this](QObject*) {
    AbreAjudaF3(QStringLiteral("fornec"), QStringLiteral("rede"), QStringLiteral("Fantasia"), QString(), QString(),
                QStringLiteral("Relação de Fornecedores"), 360, 0, 0, 400, nullptr, QStringLiteral("Fantasia"),
                QString(), EdFornecedor);
    EdFornecedor->setFocus();
  };
  kv::Eventos(DbgProduto)->OnKeyDown = [this](QObject* s, int& k, TShiftState sh) { DbgProdutoKeyDown(s, k, sh); };
  kv::Eventos(DbgProduto)->OnKeyPress = [this](QObject* s, QChar& k) { DbgProdutoKeyPress(s, k); };
  kv::Eventos(DbgProduto)->OnDblClick = [this](QObject*) { Escolhe(); };
  DbgProduto->OnTitleClick = [this](TColumn* c) { DbgProdutoTitleClick(c); };
  DbgProduto->SetReadOnly(true);
  // With the default drawing off, DbgProdutoDrawColumnCell sets the row's colours first and then
  // asks the grid for its usual drawing.
  DbgProduto->DefaultDrawing = false;
  DbgProduto->OnDrawColumnCell = [this](QObject*, const QRect& r, int c, TColumn* col, TGridDrawState st) {
    DbgProdutoDrawColumnCell(r, c, col, st);
  };
  // The detail texts are plain controls, not bound to the data, so they are refilled whenever the
  // current row changes. The price formats are applied again after each opening, as every search
  // closes and reopens the query.
  TDataSetEvents ev;
  ev.AfterScroll = [this](TDataSet*) { mostraDetalhe(); };
  ev.AfterOpen = [this](TDataSet*) { aplicaFormatos(); };
  EstoqueCx.SetEvents(ev);
  BtTransfere->OnClick = [this](QObject*) { Escolhe(); };
  BtSaida->OnClick = [this](QObject*) { SetModalResult(mrCancel); };
  BtCaptura->OnClick = [this](QObject* s) { BtCapturaClick(s); };
  BtReconta->OnClick = [this](QObject* s) { BtRecontaClick(s); };
  BtAjuda->OnClick = [](QObject*) { ChamaAjuda(QString(), QStringLiteral("COMOUSAR")); };
  BtSaldoGrade->OnClick = [this](QObject* s) { BtSaldoGradeClick(s); };
  DefineBotao(BtTransfereEscolha, 0, true, false);
  DefineBotao(BtFinalizar, 0, false, true);
  BtTransfereEscolha->OnClick = [this](QObject* s) { BtTransfereEscolhaClick(s); };
  BtFinalizar->OnClick = [this](QObject* s) { BtFinalizarClick(s); };
  BtRefazer->OnClick = [this](QObject* s) { BtRefazerClick(s); };
  kv::Eventos(DbgPreco)->OnKeyPress = [this](QObject* s, QChar& k) { DbgPrecoKeyPress(s, k); };
  kv::Eventos(DbgPreco)->OnKeyDown = [this](QObject* s, int& k, TShiftState sh) { DbgPrecoKeyDown(s, k, sh); };
  kv::Eventos(DbgCaptura)->OnKeyDown = [this](QObject* s, int& k, TShiftState sh) { DbgCapturaKeyDown(s, k, sh); };
  // Leaving the table of other companies' balances by any route, a click elsewhere included,
  // closes its panel.
  kv::Eventos(DbgCaptura)->OnExit = [this](QObject*) { PnCaptura->hide(); };
  DbgPreco->setColumnWidth(0, 200);
  kv::Eventos(this)->OnMouseMove = [](QObject*, TShiftState, int, int) { kv::ReiniciaOcioso(); };
  FormCreate(this);
}

// The grid is a child widget, destroyed by the base class after the members, so it outlives
// EstoqueCx and its data source. It is detached first so that it is not left pointing at either of
// them, nor redrawn by the closing.
TListaProdutosCaixa::~TListaProdutosCaixa() {
  DbgProduto->SetDataSource(nullptr);
  EstoqueCx.Close();
}

void TListaProdutosCaixa::FormCreate(QObject*) {
  AjustaResolucao(this);
  // Kept for the window's life: it decides the opening order here and is passed again when a title
  // click picks another order.
  saldoMaior_ = ConfigRedeAtiva(QStringLiteral("listaprodutosaldomaior"), QString(), sessao_.Rede);
  ordem_ = OrdemInicialLista(saldoMaior_);
  // Position of "Descrição" among the columns montaColunas creates. The three before it are always
  // shown, so the number holds whatever the display flags say.
  colunaDestaque_ = 3;
  Resultado.EmpresaCaptura.clear();
  const bool referencia = ConfigRedeAtiva(QStringLiteral("listaprodutoexibirreferencia"), QString(), sessao_.Rede);
  LbReferencia->setVisible(referencia);
  EdReferencia->setVisible(referencia);
  const bool subgrupo = ConfigRedeAtiva(QStringLiteral("listaprodutoexibirsubgrupo"), QString(), sessao_.Rede);
  LbSubGrupo->setVisible(subgrupo);
  SubGrupo->setVisible(subgrupo);
  const bool embalagem = ConfigRedeAtiva(QStringLiteral("listaprodutoexibirembalagem"), QString(), sessao_.Rede);
  LbEmbalagem->setVisible(embalagem);
  DbEmbalagem->setVisible(embalagem);
  const bool extra1 = ConfigRedeAtiva(QStringLiteral("listaprodutoexibirextra1"), QString(), sessao_.Rede);
  for (QWidget* w : {static_cast<QWidget*>(LbExtra1), static_cast<QWidget*>(CodExtra1),
                     static_cast<QWidget*>(LbDetExtra1), static_cast<QWidget*>(DbExtra1)})
    w->setVisible(extra1);
  // The modes are listed before one is selected, since a combo box that is not editable can select
  // only an item it already has. The detailed description wins when both settings are on; with
  // neither, the search is by the beginning of the text.
  ComoFiltrar->addItems(ModosFiltroLista());
  if (ConfigRedeAtiva(QStringLiteral("listaprodutodetalhada"), QString(), sessao_.Rede)) {
    ComoFiltrar->setCurrentText(QStringLiteral("descrição detalhada"));
    LbComoFiltrar->setToolTip(
        QStringLiteral("busca na detalhada só funciona se estiver em minusculo os dados no cadastro"));
  } else if (ConfigRedeAtiva(QStringLiteral("listaprodutoqualquerpartedescricao"), QString(), sessao_.Rede)) {
    ComoFiltrar->setCurrentText(QStringLiteral("em qualquer parte"));
  } else {
    ComoFiltrar->setCurrentText(QStringLiteral("começando com"));
  }
  for (QLabel* l : {LbEmpresa, LbComoFiltrar, LbDescricao, LbCodigo, LbSubGrupo, LbExtra1, LbCodFornecedor,
                    LbFornecedor, LbReferencia, LbLeitor, LbTituloPreco, LbTituloCaptura}) {
    // A label paints no background of its own unless this is on, and the session's colour would
    // not show.
    l->setAutoFillBackground(true);
    kv::DefineCorControle(l, sessao_.Aparencia.Cor);
    kv::DefineCorFonteControle(l, sessao_.Aparencia.CorFonte);
  }
  // Read once, while the window is being built; montaColunas reads the same flag again for the
  // grid's column when the window is prepared. Code that changes it on a finished window affects
  // the column alone.
  LbFornecedor->setVisible(ExibirFornecedor);
  EdFornecedor->setVisible(ExibirFornecedor);
  LbNomeFornecedor->setVisible(ExibirFornecedor);
  DbNomeFornecedor->setVisible(ExibirFornecedor);
  const std::pair<QLabel*, TColor> legenda[] = {{LgMinimo, clWhite},        {LgMateriaPrima, TColor(9830293)},
                                                {LgPatrimonio, clPurple},   {LgServicos, TColor(16747146)},
                                                {LgLocacao, TColor(8235263)}, {LgConsumo, clAqua}};
  for (const auto& [l, cor] : legenda) kv::DefineCorControle(l, cor);
  kv::DefineCorFonteControle(LgMinimo, clRed);
}

// Any closing other than mrOk empties the product and the factory code, but leaves the form of
// payment, list price and capture company as the closing path left them. Callers must therefore
// judge by Produto whether something was chosen.
EscolhaListaProdutos TListaProdutosCaixa::Mostrar(const QString& Empresa, const QString& Modulo,
                                                  const QString& Condicao, const QString& Captura) {
  Prepara(Empresa, Modulo, Condicao, Captura);
  if (ShowModal() != mrOk) {
    Resultado.Produto.clear();
    Resultado.CodigoFabrica.clear();
  }
  return Resultado;
}

// The base condition, the capture permission and the search mode have to be set before formShow,
// which may already run the first query with them. A blank Empresa means the session's company.
void TListaProdutosCaixa::Prepara(const QString& Empresa, const QString& Modulo, const QString& Condicao,
                                  const QString& Captura) {
  empresa_ = Empresa.trimmed().isEmpty() ? sessao_.Empresa : Empresa;
  modulo_ = Modulo;
  EditEmpresa->setText(empresa_);
  onde_ = OndeListaProdutos(empresa_, Condicao);
  // Only the exact text "N" forbids taking stock from another company; a blank value, as the
  // till's own list passes, allows it.
  capturaPermitida_ = Captura != u"N";
  // In this mode typing sends no query; the search waits for Enter, which spares a slow connection
  // one query per character.
  otimizada_ = sessao_.Config.ConfigLocalAtiva(QStringLiteral("buscaotimizadainternet"));
  formShow();
}

void TListaProdutosCaixa::formShow() {
  if (otimizada_) LbDescricao->setText(QStringLiteral("Digite Descrição + Enter"));
  if (!NomeExtra1.trimmed().isEmpty()) {
    LbExtra1->setText(NomeExtra1);
    LbDetExtra1->setText(NomeExtra1);
    CodExtra1->setToolTip(NomeExtra1);
  }
  // Forgets the product of an earlier showing of the same window. The form and list price are left
  // alone, since the caller may have placed there the ones chosen before.
  Resultado.Produto.clear();
  Resultado.CodigoFabrica.clear();
  // The opening list is cut to 50 rows so that showing the window does not fetch every product. A
  // window shown again with its query still open keeps the rows it had.
  if (!EstoqueCx.Active()) MontarFiltroEstoque(QString(), ordem_, QStringLiteral("limit 0,50"));
  montaColunas();
  DescricaoProduto->setFocus();
}

// Columns that are switched off are not created at all, so a column's index counts visible ones
// only. The sale price, for example, is at index 7 with both balance and cost shown, and at 5 with
// neither. colunaDestaque_ is an index of this kind.
void TListaProdutosCaixa::montaColunas() {
  DbgProduto->SetDataSource(&DsEstoqueCx);
  struct Coluna {
    const char* campo;
    QString titulo;
    bool visivel;
  };
  const ConfiguracaoCaixa& config = sessao_.Config;
  const QString& moeda = config.SimboloMoeda;
  const Coluna colunas[] = {
      {"codigo", QStringLiteral("Código"), true},
      {"codigofornecedor", QStringLiteral("Cód Fábrica"), true},
      {"unidade", QStringLiteral("Und"), true},
      {"descricao", QStringLiteral("Descrição"), true},
      {"reservado", QStringLiteral("Reserva"), true},
      {"saldo", QStringLiteral("Saldo"), ExibirSaldo},
      {"precocusto", moeda + QStringLiteral(" Custo"), ExibirPrecoCusto},
      {"precovenda", nomePreco(config.NomePrecoVenda, moeda, " Venda"), true},
      {"precopromocao", nomePreco(config.NomePrecoPromocao, moeda, " Promoção"), ExibirPrecoPromocaoRevenda},
      {"precorevenda", nomePreco(config.NomePrecoRevenda, moeda, " Revenda"), ExibirPrecoRevenda},
      {"precopromocaorevenda", nomePreco(config.NomePrecoPromocaoRevenda, moeda, " Prom Revenda"),
       ExibirPrecoPromocaoRevenda},
      {"fornecedor", QStringLiteral("Fornecedor"), ExibirFornecedor},
  };
  DbgProduto->Columns().Clear();
  int visiveis = 0;
  for (const Coluna& c : colunas) {
    if (!c.visivel) continue;
    TColumn* col = DbgProduto->Columns().Add();
    col->SetFieldName(QString::fromLatin1(c.campo));
    col->Title.Caption = c.titulo;
    ++visiveis;
  }
  // Prepara gets here before the window is shown, when the grid may not have its final size yet. A
  // viewport of 100 pixels or less is therefore ignored in favour of the window's width less 40:
  // an 800-pixel window gives 760 to share out.
  const QList<int> larguras = LargurasListaProdutos(DbgProduto->viewport()->width() > 100 ? DbgProduto->viewport()->width()
                                                                                          : width() - 40,
                                                    visiveis);
  for (int i = 0; i < visiveis; ++i) {
    TColumn* col = DbgProduto->Columns()[i];
    // value() gives 0 instead of failing if fewer widths than columns come back.
    col->SetWidth(larguras.value(i));
    col->Title.Color = i == colunaDestaque_ ? clWhite : sessao_.Aparencia.Cor;
    col->Title.Font.Color = i == colunaDestaque_ ? clGreen : sessao_.Aparencia.CorFonte;
  }
}

// FindField gives null for a field the query does not bring, so the list may name prices that are
// absent from a given SQL.
void TListaProdutosCaixa::aplicaFormatos() {
  for (const char* n : {"precocusto", "precovenda", "precopromocao", "precorevenda", "precopromocaorevenda",
                        "precocompra"})
    if (TField* f = EstoqueCx.FindField(QString::fromLatin1(n))) f->SetDisplayFormat(QStringLiteral("#,##0.00"));
}

// Replaces the rows with those of onde_ plus Condicao. The grid is disconnected while the query is
// closed and reopened, which avoids redrawing it half way, and it is reconnected on success and on
// failure alike.
void TListaProdutosCaixa::MontarFiltroEstoque(const QString& Condicao, const QString& Ordem, const QString& Limite,
                                              bool PeloIndiceDescricao) {
  // Remembered so that a title click can repeat the same search in another order.
  condicao_ = Condicao;
  EstoqueCx.DisableControls();
  try {
    EstoqueCx.Close();
    EstoqueCx.SQL.SetText(SqlListaProdutos(onde_, Condicao, Ordem, Limite, PeloIndiceDescricao));
    try {
      EstoqueCx.Open();
    } catch (const EDatabaseError& erro) {
      // A product table without the description's index (restored from a
      // backup, the start-up not yet run since) is searched all the same.
      if (!PeloIndiceDescricao || erro.code() != 1176) throw;
      // Reached only when the index was asked for and the database answered with that one error.
      // Anything else goes to the outer catch, as does a failure of this second attempt.
      EstoqueCx.Close();
      EstoqueCx.SQL.SetText(SqlListaProdutos(onde_, Condicao, Ordem, Limite, false));
      EstoqueCx.Open();
    }
  } catch (...) {
    // Without this the grid would stay frozen after a failed search, even once later ones
    // succeeded.
    EstoqueCx.EnableControls();
    throw;
  }
  EstoqueCx.EnableControls();
  // Called explicitly so that a search without results also blanks the details of the row shown
  // before.
  mostraDetalhe();
}

// Gives empty text when the query is closed, has no rows or lacks the field, so callers may fill
// controls without testing first.
QString TListaProdutosCaixa::campo(const char* Nome) const {
  if (!EstoqueCx.Active() || EstoqueCx.IsEmpty()) return {};
  TField* f = EstoqueCx.FindField(QString::fromLatin1(Nome));
  return f ? f->AsString() : QString();
}

// Same rule as campo, with 0 for a missing value; a zero price and an absent one look alike to the
// caller.
double TListaProdutosCaixa::numero(const char* Nome) const {
  if (!EstoqueCx.Active() || EstoqueCx.IsEmpty()) return 0;
  TField* f = EstoqueCx.FindField(QString::fromLatin1(Nome));
  return f ? f->AsFloat() : 0;
}

void TListaProdutosCaixa::mostraDetalhe() {
  DbExtra1->setText(campo("estoqueextra1"));
  DbLocalizacao->setText(campo("localizacao"));
  DbEmbalagem->setText(campo("embalagem"));
  DbNomeFornecedor->setText(campo("fornecedor"));
  DbObservacao->setText(campo("observacao"));
  DbDetalhada->setText(campo("detalhada"));
}

// Takes the fields as they stand now. During a key press that is the text before the character
// goes in, which is why BuscaKeyPress overwrites its own field's entry afterwards.
TextosBusca TListaProdutosCaixa::textos() const {
  TextosBusca t;
  for (const Campo& c : campos_) t.de(c.Tipo) = c.Edit->text();
  return t;
}

// Digitado tells CondicaoIncremental which field the user is in, and Textos carries all the
// fields. The description's index is requested only if BuscaPeloIndiceDescricao accepts this mode,
// text and order together.
void TListaProdutosCaixa::buscaIncremental(CampoBusca Digitado, const TextosBusca& Textos) {
  filtro_ = FiltroDoModo(ComoFiltrar->currentText(), filtro_);
  const bool detalhada = ComoFiltrar->currentText() == u"descrição detalhada";
  MontarFiltroEstoque(CondicaoIncremental(Textos, Digitado, filtro_, detalhada), ordem_, QString(),
                      BuscaPeloIndiceDescricao(filtro_, Textos.Descricao, ordem_, detalhada));
}

// Serves all the fields of campos_ in two ways: normally each printable character searches at once
// and Enter has nothing left to fetch; in the optimized mode characters are only typed and Enter
// searches.
void TListaProdutosCaixa::BuscaKeyPress(QObject* Sender, QChar& Key) {
  kv::ReiniciaOcioso();
  auto* edit = qobject_cast<QLineEdit*>(Sender);
  if (!edit) return;
  CampoBusca tipo = CampoBusca::Descricao;
  for (const Campo& c : campos_)
    if (c.Edit == edit) tipo = c.Tipo;
  if (Key == QChar(27)) {
    Key = QChar();
    SetModalResult(mrCancel);
    return;
  }
  if (Key == QChar(13)) {
    Key = QChar();
    // The rows already follow the text in this mode, so Enter just repaints the grid.
    if (!otimizada_) {
      DbgProduto->viewport()->update();
      return;
    }
    // In these two fields Enter goes on to the next one, letting the user fill in more before the
    // search is sent from another field.
    if (tipo == CampoBusca::SubGrupo || tipo == CampoBusca::Extra1) {
      kv::FocaProximo(edit);
      return;
    }
    filtro_ = FiltroDoModo(ComoFiltrar->currentText(), filtro_);
    QString condicao, ordem;
    // When no condition can be made from the texts, no query is sent and the present rows stay.
    if (CondicaoOtimizada(textos(), filtro_, ordem_, condicao, ordem)) MontarFiltroEstoque(condicao, ordem);
    return;
  }
  // Backspace, Tab and control characters go through to the field without a new search; the next
  // printable character brings the rows up to date.
  if (Key == QChar(8) || Key == QChar(9) || Key.isNull() || !Key.isPrint()) return;
  if (otimizada_) return;
  // The text as it will be once the character is typed (over the selection).
  QString texto = edit->text();
  // The key press arrives before the field changes, so the result is worked out here. With "CAFE"
  // and "FE" selected, typing R has start 2 and length 2 and gives "CAR"; with no selection the
  // length is 0 and the character goes in at the cursor. Key is left intact, for the field still
  // has to insert it.
  const int inicio = edit->hasSelectedText() ? edit->selectionStart() : edit->cursorPosition();
  const int tamanho = edit->hasSelectedText() ? int(edit->selectedText().size()) : 0;
  texto.replace(inicio, tamanho, Key);
  TextosBusca t = textos();
  t.de(tipo) = texto;
  buscaIncremental(tipo, t);
}

// Shared by the campos_ fields and EdReferencia. The reference field is exempt from the Tab
// branch, so its Tab keeps the usual change of focus, on which its search depends.
void TListaProdutosCaixa::BuscaKeyDown(QObject* Sender, int& Key, TShiftState) {
  kv::ReiniciaOcioso();
  if (Key == VK_DOWN) {
    Key = 0;
    DbgProduto->setFocus();
    DbgProduto->SetSelectedIndex(0);
  } else if (Key == VK_TAB && Sender != EdReferencia) {
    Key = 0;
    DbgProduto->SetSelectedIndex(0);
  } else if (Key == VK_ESCAPE) {
    Key = 0;
    SetModalResult(mrCancel);
  }
}

void TListaProdutosCaixa::tecladoNaBusca(QLineEdit* Busca) {
  // The keypad opens just under the field, at its lower left corner in the window's coordinates.
  const QPoint canto = Busca->mapTo(this, QPoint(0, Busca->height()));
  const bool letras = Busca == DescricaoProduto || Busca == EdFornecedor || Busca == SubGrupo || Busca == CodExtra1;
  // A keypad that reports no entry leaves the texts and rows untouched.
  if (!AbreTeclado(Busca, canto.y(), canto.x(), letras ? QStringLiteral("A") : QStringLiteral("N"), QString())) return;
  // The keypad wrote the text without key presses: the rows follow it before Enter.
  for (const Campo& c : campos_)
    if (c.Edit == Busca && !otimizada_) buscaIncremental(c.Tipo, textos());
  // A reference searches alone, so the other fields are emptied here just as EdReferenciaKeyPress
  // empties them when it is typed.
  if (Busca == EdReferencia) {
    for (const Campo& c : campos_) c.Edit->clear();
  }
  Busca->setFocus();
  // The entry ends with a simulated Enter, so it follows the same path as the keyboard: a query in
  // the optimized mode, or the change of focus that starts the reference search. sendEvent
  // delivers at once and does not take ownership, so the event can live on the stack.
  QKeyEvent enter(QEvent::KeyPress, Qt::Key_Return, Qt::NoModifier, QStringLiteral("\r"));
  QCoreApplication::sendEvent(Busca, &enter);
}

void TListaProdutosCaixa::EdReferenciaKeyPress(QObject* Sender, QChar& Key) {
  kv::ReiniciaOcioso();
  if (Key == QChar(13)) {
    Key = QChar();
    kv::FocaProximo(static_cast<QWidget*>(Sender));
    return;
  }
  if (Key == QChar(27)) {
    Key = QChar();
    SetModalResult(mrCancel);
    return;
  }
  // A reference barcode searches alone.
  for (const Campo& c : campos_) c.Edit->clear();
}

// Runs each time the field loses the focus with text in it; a blank field leaves the rows alone.
// condicao_ is not changed, so it still belongs to the last ordinary search, and
// DbgProdutoTitleClick has to tell the two cases apart.
void TListaProdutosCaixa::EdReferenciaExit(QObject*) {
  const QString referencia = EdReferencia->text().trimmed();
  if (referencia.isEmpty()) return;
  EstoqueCx.DisableControls();
  EstoqueCx.Close();
  EstoqueCx.SQL.SetText(SqlReferenciaLista(onde_, referencia, ordem_));
  EstoqueCx.Open();
  EstoqueCx.EnableControls();
  mostraDetalhe();
}

void TListaProdutosCaixa::EdLeitorKeyPress(QObject*, QChar& Key) {
  kv::ReiniciaOcioso();
  if (Key == QChar(27)) {
    Key = QChar();
    SetModalResult(mrCancel);
    return;
  }
  if (Key != QChar(13)) {
    // Key is a reference, so changing it makes the field receive the capital letter.
    Key = Key.toUpper();
    return;
  }
  Key = QChar();
  // Raised to capitals again because pasted text does not pass through the key presses. Enter on a
  // blank field only returns to the description.
  const QString texto = EdLeitor->text().trimmed().toUpper();
  if (texto.isEmpty()) {
    DescricaoProduto->setFocus();
    return;
  }
  MontarFiltroEstoque(CondicaoLeitor(texto), ordem_);
}

// The order of the tests matters: Esc with the choice panel up has to be caught before the plain
// Esc at the end, because BtFinalizarClick also forgets the capture company.
void TListaProdutosCaixa::DbgProdutoKeyDown(QObject*, int& Key, TShiftState Shift) {
  kv::ReiniciaOcioso();
  if (Key == VK_RETURN) {
    Key = 0;
    // With the choice panel up, Enter transfers and Esc finishes.
    if (PnEscolha->isVisible()) BtTransfereEscolhaClick(BtTransfereEscolha);
    else Escolhe();
  } else if (Key == VK_ESCAPE && PnEscolha->isVisible()) {
    Key = 0;
    BtFinalizarClick(BtFinalizar);
  } else if (Key == 'T' && (Shift & ssAlt)) {
    Key = 0;
    if (BtCaptura->isEnabled()) BtCapturaClick(BtCaptura);
  } else if (Key == VK_UP && EstoqueCx.Active() && EstoqueCx.RecNo() <= 1) {
    Key = 0;
    DescricaoProduto->setFocus();
  } else if (Key == VK_TAB) {
    Key = 0;
    // Tab walks the columns from index 0 to 5 and from there goes back to the description field,
    // even if more columns are visible.
    if (DbgProduto->SelectedIndex() >= 5) DescricaoProduto->setFocus();
    else DbgProduto->SetSelectedIndex(DbgProduto->SelectedIndex() + 1);
  } else if (Key == VK_ESCAPE) {
    Key = 0;
    SetModalResult(mrCancel);
  }
}

void TListaProdutosCaixa::DbgProdutoKeyPress(QObject*, QChar& Key) {
  kv::ReiniciaOcioso();
  if (Key.isNull() || !Key.isPrint()) return;
  Key = QChar();
  if (!otimizada_) buscaIncremental(CampoBusca::Descricao, textos());
}

// Sorts by querying again, not by rearranging the rows in memory. On the opening list this brings
// the first 50 products in the new order, which may not be the 50 that were on screen.
void TListaProdutosCaixa::DbgProdutoTitleClick(TColumn* Column) {
  if (!Column) return;
  // The name and index are taken now, because montaColunas clears the columns and Column must not
  // be used after it.
  const QString novo = Column->FieldName().toLower();
  ordem_ = OrdemDaColunaProduto(novo, saldoMaior_);
  colunaDestaque_ = Column->Index();
  // Keeps the limit if the present SQL has one, so a limited list stays limited and a full search
  // stays full.
  const QString limite = EstoqueCx.SQL.Text().contains(QStringLiteral(" limit ")) ? QStringLiteral("limit 0,50")
                                                                                 : QString();
  // A reference search is recognized by the table its SQL reads. It is repeated through its own
  // handler, which applies the new ordem_; condicao_ would bring back an older search.
  if (EstoqueCx.SQL.Text().contains(QStringLiteral("estoquereferencia")))
    EdReferenciaExit(EdReferencia);
  else
    MontarFiltroEstoque(condicao_, ordem_, limite);
  montaColunas();
}

void TListaProdutosCaixa::DbgProdutoDrawColumnCell(const QRect& Rect, int DataCol, TColumn* Column,
                                                   TGridDrawState State) {
  const auto n = [this](const char* c) {
    TField* f = EstoqueCx.FindField(QString::fromLatin1(c));
    return f ? f->AsFloat() : 0.0;
  };
  TField* tipo = EstoqueCx.FindField(QStringLiteral("tipoproduto"));
  const bool promocao = Column && Column->FieldName() == u"precopromocao";
  // The row counts as selected for its colours only while the grid also has the focus. A missing
  // field is passed as 0 or as empty text.
  const CorProduto cor = CorLinhaProduto(n("saldo"), n("minimo"), tipo ? tipo->AsString() : QString(), promocao,
                                         n("precopromocao"), (State & gdSelected) && (State & gdFocused));
  TCanvas* canvas = DbgProduto->Canvas();
  // The colours have to be on the canvas before the default drawing, which paints the cell with
  // them.
  canvas->Brush.Color = cor.Fundo;
  canvas->Font.Color = cor.Letra;
  DbgProduto->DefaultDrawColumnCell(Rect, DataCol, Column, State);
}

// The size is settled first because the position comes from it: a 300-pixel panel in an 800-pixel
// window starts at 250. Raising it puts it above the grid and any other panel.
void TListaProdutosCaixa::centraPainel(QWidget* Painel) {
  Painel->adjustSize();
  Painel->move((width() - Painel->width()) / 2, (height() - Painel->height()) / 2);
  Painel->raise();
  Painel->show();
}

void TListaProdutosCaixa::Escolhe() {
  if (!EstoqueCx.Active() || EstoqueCx.IsEmpty()) return;
  // The enabled state of PnPreco serves as the switch for pricing by form of payment. When it is
  // on, the price table comes first and leads to the confirmation itself.
  if (PnPreco->isEnabled()) {
    MostraPreco();
    return;
  }
  abreEscolha(campo("codigo"), campo("empresa"), campo("descricao"), campo("codigofornecedor"),
              numero("precovenda"), campo("recno"), campo("unidade"));
}

// Fills and shows the confirmation without recording the product yet: the panel's texts and
// recnoEscolha_ hold the choice until BtTransfereEscolhaClick reads them. Empresa is passed
// separately because a capture confirms the same row under another company.
void TListaProdutosCaixa::abreEscolha(const QString& Codigo, const QString& Empresa, const QString& Descricao,
                                      const QString& CodigoFabrica, double Preco, const QString& Recno,
                                      const QString& Unidade) {
  recnoEscolha_ = Recno;
  PnCodigoEscolha->setText(QStringLiteral(" ") + Codigo);
  PnEmpresaEscolha->setText(Empresa);
  PnDescricaoEscolha->setText(QStringLiteral(" ") + Descricao);
  PnFabricaEscolha->setText(CodigoFabrica);
  LbFabricaEscolha->setVisible(!CodigoFabrica.trimmed().isEmpty());
  PnFabricaEscolha->setVisible(!CodigoFabrica.trimmed().isEmpty());
  // The list price replaces the row's price only while pricing by form is on, so one carried over
  // from an earlier choice is not displayed otherwise.
  PnPrecoEscolha->setText(
      QStringLiteral(" ") + sessao_.Config.SimboloMoeda + QStringLiteral(" ") +
      dinheiroProdCx(Resultado.PrecoLista && PnPreco->isEnabled() ? *Resultado.PrecoLista : Preco));
  // The related units, when the settings use them.
  const QList<UnidadeRelacionadaLista> unidades =
      UnidadesRelacionadas ? UnidadesRelacionadasLista(sessao_.Rede, Recno, Unidade) : QList<UnidadeRelacionadaLista>();
  LbUnidades->setVisible(!unidades.isEmpty());
  DbgUnidade->setVisible(!unidades.isEmpty());
  DbgUnidade->setRowCount(int(unidades.size()));
  for (int i = 0; i < unidades.size(); ++i) {
    const UnidadeRelacionadaLista& u = unidades.at(i);
    DbgUnidade->setItem(i, 0, celula(u.Unidade));
    DbgUnidade->setItem(i, 1, celula(u.Relacao));
    DbgUnidade->setItem(i, 2, celula(u.Descricao));
    DbgUnidade->setItem(i, 3, celula(dinheiroProdCx(u.Venda), true));
    DbgUnidade->setItem(i, 4, celula(dinheiroProdCx(u.Promocao), true));
    DbgUnidade->setItem(i, 5, celula(dinheiroProdCx(u.Revenda), true));
    DbgUnidade->setItem(i, 6, celula(dinheiroProdCx(u.PromocaoRevenda), true));
  }
  PnPreco->hide();
  PnCaptura->hide();
  centraPainel(PnEscolha);
  // The focus goes to the grid, not to the panel, because the grid's key handler is what makes
  // Enter transfer and Esc finish.
  DbgProduto->setFocus();
}

// The one place where the product enters Resultado. The texts are trimmed because abreEscolha put
// a space before the code for display; closing with mrOk is what makes Mostrar keep them.
void TListaProdutosCaixa::BtTransfereEscolhaClick(QObject*) {
  Resultado.Produto = PnCodigoEscolha->text().trimmed();
  Resultado.CodigoFabrica = PnFabricaEscolha->text().trimmed();
  // Not counted here: the reference field may hold a code the chosen product
  // was not found by, whose delete finds nothing.
  ConsomeReferencia(sessao_.Rede, sessao_.Config.estoqueexcluirreferencia, EdReferencia->text().trimmed(),
                    recnoEscolha_);
  SetModalResult(mrOk);
}

void TListaProdutosCaixa::BtFinalizarClick(QObject*) {
  // Mostrar does not clear the capture company on a cancelled window, so it is dropped here.
  Resultado.EmpresaCaptura.clear();
  SetModalResult(mrCancel);
}

void TListaProdutosCaixa::BtRefazerClick(QObject*) {
  PnEscolha->hide();
  DescricaoProduto->setFocus();
}

// Row i of the table is entry i of precos_, and the key handler relies on that to find the form
// from the current row; the two must be refilled together and in the same order.
void TListaProdutosCaixa::MostraPreco() {
  precos_ = PrecosPorForma(numero("precovenda"), numero("precorevenda"),
                           FormasPagamentoPreco(sessao_.Local, sessao_.Empresa));
  DbgPreco->setRowCount(int(precos_.size()));
  for (int i = 0; i < precos_.size(); ++i) {
    DbgPreco->setItem(i, 0, celula(precos_.at(i).Forma));
    DbgPreco->setItem(i, 1, celula(dinheiroProdCx(precos_.at(i).Venda), true));
    DbgPreco->setItem(i, 2, celula(dinheiroProdCx(precos_.at(i).Revenda), true));
  }
  centraPainel(PnPreco);
  DbgPreco->setCurrentCell(0, 0);
  DbgPreco->setFocus();
}

// Keys 1, 2 and Enter accept the current row, with PrecoDaForma settling the price from the key
// and the column. A letter jumps to a form of payment.
void TListaProdutosCaixa::DbgPrecoKeyPress(QObject*, QChar& Key) {
  kv::ReiniciaOcioso();
  const int linha = DbgPreco->currentRow();
  if (Key == u'1' || Key == u'2' || Key == QChar(13)) {
    // Copied before Key is blanked, since PrecoDaForma still needs to know which key it was.
    const QChar tecla = Key;
    Key = QChar();
    // With no current row, as in an empty table, currentRow is -1 and nothing is chosen.
    if (linha < 0 || linha >= precos_.size()) return;
    Resultado.FormaPreco = precos_.at(linha).Forma;
    Resultado.PrecoLista = PrecoDaForma(precos_.at(linha), tecla, DbgPreco->currentColumn());
    PnPreco->hide();
    abreEscolha(campo("codigo"), campo("empresa"), campo("descricao"), campo("codigofornecedor"),
                numero("precovenda"), campo("recno"), campo("unidade"));
    return;
  }
  if (Key.isLetter()) {
    const int destino = LinhaDaLetra(precos_, Key);
    if (destino >= 0) DbgPreco->setCurrentCell(destino, DbgPreco->currentColumn() < 0 ? 0 : DbgPreco->currentColumn());
    // Swallowed even when no form matches, so the table does not start a search of its own with
    // the letter.
    Key = QChar();
  }
}

void TListaProdutosCaixa::DbgPrecoKeyDown(QObject* Sender, int& Key, TShiftState) {
  if (Key == VK_ESCAPE) {
    Key = 0;
    // Esc here gives up pricing altogether: it also forgets a form and price brought in from an
    // earlier choice, and then closes the window.
    Resultado.FormaPreco.clear();
    Resultado.PrecoLista.reset();
    SetModalResult(mrCancel);
  } else if (Key == VK_RETURN) {
    Key = 0;
    // The key is consumed on the way down and handed over as a character, so Enter is accepted
    // once and the table does not use it to move.
    QChar enter(13);
    DbgPrecoKeyPress(Sender, enter);
  }
}

void TListaProdutosCaixa::BtCapturaClick(QObject*) {
  if (!EstoqueCx.Active() || EstoqueCx.IsEmpty()) return;
  const QList<SaldoEmpresa> saldos =
      SaldosOutrasEmpresas(sessao_.Rede, campo("codigo"), campo("empresa"), sessao_.Config.EstoqueNegativo);
  if (saldos.isEmpty()) {
    MostraMensagem(TextoSemSaldoOutrasEmpresas(sessao_.Apelido(), campo("descricao")), QStringLiteral("Atenção"),
                   QStringLiteral("ERRO"), 0, clRed, 0, 0, DbgProduto);
    return;
  }
  LbTituloCaptura->setText(campo("descricao"));
  DbgCaptura->setRowCount(int(saldos.size()));
  for (int i = 0; i < saldos.size(); ++i) {
    DbgCaptura->setItem(i, 0, celula(saldos.at(i).Empresa));
    // Up to three decimals, shown only when they exist: 12.5 has one and 3 has none.
    DbgCaptura->setItem(i, 1, celula(FormatFloat(QStringLiteral("#,##0.###"), saldos.at(i).Saldo), true));
    DbgCaptura->setItem(i, 2, celula(QString(), true));
  }
  PnEscolha->hide();
  centraPainel(PnCaptura);
  DbgCaptura->setCurrentCell(0, 0);
  DbgCaptura->setFocus();
}

void TListaProdutosCaixa::DbgCapturaKeyDown(QObject*, int& Key, TShiftState) {
  kv::ReiniciaOcioso();
  if (Key == VK_ESCAPE) {
    Key = 0;
    // Esc returns to the product rows with no company captured; the window stays open.
    Resultado.EmpresaCaptura.clear();
    PnCaptura->hide();
    DbgProduto->setFocus();
    return;
  }
  if (Key != VK_RETURN) return;
  Key = 0;
  const int linha = DbgCaptura->currentRow();
  if (linha < 0) return;
  // The permission is tested only when a company is picked, so a user who may not capture can
  // still consult the other companies' balances.
  if (!capturaPermitida_) {
    Resultado.EmpresaCaptura.clear();
    PnCaptura->hide();
    MostraMensagem(TextoCapturaProibida(sessao_.Apelido()), QStringLiteral("Atenção"), QStringLiteral("ERRO"), 0, clRed,
                   0, 0, DescricaoProduto);
    return;
  }
  const QString empresa = DbgCaptura->item(linha, 0)->text();
  Resultado.EmpresaCaptura = empresa;
  PnCaptura->hide();
  // Code, description and price still come from the current row; only the company is replaced by
  // the one picked.
  abreEscolha(campo("codigo"), empresa, campo("descricao"), campo("codigofornecedor"),
              numero("precovenda"), campo("recno"), campo("unidade"));
}

void TListaProdutosCaixa::BtRecontaClick(QObject*) {
  if (!EstoqueCx.Active() || EstoqueCx.IsEmpty()) return;
  // Kept before the recount because refreshing may leave the list on another row; Locate then
  // returns to this product.
  const QString codigo = campo("codigo");
  RecontaProduto(SessaoProgramaDoCaixa(sessao_), codigo, campo("empresa"), false, false);
  EstoqueCx.Refresh();
  EstoqueCx.Locate(QStringLiteral("codigo"), codigo);
  MostraAlerta(QString());
}

void TListaProdutosCaixa::BtSaldoGradeClick(QObject*) {
  // A product without grid movements is told so by the window, which then
  // does not show.
  if (!EstoqueCx.Active() || EstoqueCx.IsEmpty()) return;
  auto* f = new TEstoqueGradeSaldo();
  f->MontaGrade(campo("recno"), campo("empresa"), campo("codigo"), campo("descricao"), campo("saldo"));
  delete f;
  DbgProduto->setFocus();
}

// Leaves two product types out of the till's lists. In SQL a comparison with NULL is not true, so
// a product whose type is NULL is left out as well.
QString CondicaoListaCaixa() {
  return QStringLiteral("tipoproduto<>'Patrimônio' and tipoproduto<>'Consumo'");
}

namespace {
// Everything is set between building the window and Mostrar, which prepares and opens it in a
// single call. An empty UnidadesRelacionadas keeps the value the constructor took from the
// session's settings, and Anterior supplies the form and price chosen before.
EscolhaListaProdutos listaProdutosCaixa(QWidget* Pai, const QString& Condicao, const SessaoCaixa& Sessao,
                                        bool PrecoPorForma, std::optional<bool> UnidadesRelacionadas,
                                        const EscolhaListaProdutos& Anterior, const QString& Codigo) {
  TListaProdutosCaixa lista(Sessao, Pai);
  if (UnidadesRelacionadas) lista.UnidadesRelacionadas = *UnidadesRelacionadas;
  lista.CodProduto->setText(Codigo);
  lista.Resultado = Anterior;
  lista.Resultado.Produto.clear();
  lista.Resultado.CodigoFabrica.clear();
  if (PrecoPorForma) lista.PnPreco->setEnabled(true);
  return lista.Mostrar(Sessao.Empresa, Sessao.Modulo, Condicao, QString());
}
}  // namespace

// For callers without a session of their own: the program's session is used, pricing by form is
// the caller's decision and related units follow the settings.
EscolhaListaProdutos ListaProdutosCaixa(QWidget* Pai, const QString& Condicao, bool PrecoPorForma,
                                        const EscolhaListaProdutos& Anterior, const QString& Codigo) {
  return listaProdutosCaixa(Pai, Condicao, SessaoCaixaDoPrograma(), PrecoPorForma, std::nullopt, Anterior, Codigo);
}

// Here both pricing by form and related units come from the settings of the session given.
EscolhaListaProdutos ListaProdutosCaixa(QWidget* Pai, const QString& Condicao, const SessaoCaixa& Sessao,
                                        const EscolhaListaProdutos& Anterior, const QString& Codigo) {
  return listaProdutosCaixa(Pai, Condicao, Sessao, Sessao.Config.PagamentoPrecoPercentual,
                            Sessao.Config.UsaUnidadeRelacionada, Anterior, Codigo);
}

// The sale's form and list price go into the window and return with whatever was chosen. The
// earlier capture company is not passed, so each search starts without one. The sale's fields are
// written even when the window is cancelled, and the caller knows that by the empty product
// returned.
QString EscolheNaListaCaixa(TVendaEmCurso& Venda, const SessaoCaixa& Sessao, QWidget* Pai, const QString& Condicao,
                            const QString& Codigo) {
  EscolhaListaProdutos anterior;
  anterior.FormaPreco = Venda.FormaPrecoEscolhida;
  anterior.PrecoLista = Venda.PrecoListaEscolhido;
  const EscolhaListaProdutos e = ListaProdutosCaixa(Pai, Condicao, Sessao, anterior, Codigo);
  Venda.CodigoFabricaEscolhido = e.CodigoFabrica;
  Venda.EmpresaCaptura = e.EmpresaCaptura;
  Venda.FormaPrecoEscolhida = e.FormaPreco;
  Venda.PrecoListaEscolhido = e.PrecoLista;
  return e.Produto;
}

// Cancelling returns an empty code and leaves the sale's multiplier as it was. Otherwise the
// quantity is stored in the sale: a kit chosen with quantity 3 returns its code and sets
// QtdeMultiplicar to 3.
QString EscolheKitCaixa(TVendaEmCurso& Venda, const SessaoCaixa& Sessao) {
  const EscolhaKit e = EscolheKit(Sessao.Empresa);
  if (e.Codigo.trimmed().isEmpty()) return {};
  Venda.QtdeMultiplicar = e.Qtde;
  return e.Codigo.trimmed();
}
