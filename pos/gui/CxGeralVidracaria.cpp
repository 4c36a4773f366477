/*
 * Drives the window where glass pieces are typed as grid rows, priced, stored, printed and handed
 * over to a sale. The rows live in linhas_, with the pricing rule of each at the same index in
 * regras_, so both lists must grow and shrink together. An edited cell goes through celulaMudou,
 * which updates and recalculates the row and marks it in pendente_; postaLinha checks and stores
 * it, when the cursor leaves the row or before a row is added, printed or transferred.
 * preenchendo_ is raised while rows are redrawn, so those changes are not taken for typing.
 */
#include "pos/gui/CxGeralVidracaria.h"

#include <QAbstractItemDelegate>
#include <QApplication>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLineEdit>
#include <QLocale>
#include <QStyledItemDelegate>

#include "app/core/FrmVariaveis.h"
#include "common/KvOcioso.h"
#include "common/core/NumeroDigitado.h"
#include "common/core/UntFuncoesGenericas_Aberturas.h"
#include "common/core/UntFuncoesGenericas_Mensagem.h"
#include "common/gui/UntFuncoesGenericasForm.h"
#include "platform/KvAbort.h"
#include "platform/KvArquivos.h"
#include "pos/gui/ProdCx.h"
#include "stock/gui/EstMov.h"

namespace {

const char* const TitulosVidro[] = {"Código [F2]", "Descrição [ F2 ]", "Qtde", "Altura", "Largura",
                                    "M Quadrado",  "R$ Unitário",      "R$ Total"};
constexpr int ColunasVidro = 8;
// The last column typed into; Enter from here on posts the row instead of moving right.
constexpr int ColunaLarguraVidro = 4;

QString textoVidro(double v, int casas) { return QLocale(QLocale::Portuguese, QLocale::Brazil).toString(v, 'f', casas); }
// A typed measure, read the Brazilian way to the millimetre; an emptied cell is 0.
NumeroDigitado leMedidaVidro(const QString& Texto) {
  if (Texto.trimmed().isEmpty()) return {true, 0, {}};
  return LeNumeroDigitado(Texto, LimitesNumero{3});
}

// The grid's cell editors: a "." typed there is the decimal comma, written as
// "," as the key is pressed, so "1.500" is 1,5 m, never 1500 m.
class EditorVidro : public QStyledItemDelegate {
 public:
  using QStyledItemDelegate::QStyledItemDelegate;
  bool eventFilter(QObject* o, QEvent* e) override {
    if (e->type() == QEvent::KeyPress && static_cast<QKeyEvent*>(e)->text() == u".")
      if (auto* l = qobject_cast<QLineEdit*>(o)) {
        // Works at the cursor and replaces a selection; returning true then swallows the key, or
        // the dot would be typed after the comma.
        l->insert(QStringLiteral(","));
        return true;
      }
    return QStyledItemDelegate::eventFilter(o, e);
  }
};

// A cell's editor has the keyboard.
bool editandoVidro(QWidget* Grade) {
  QWidget* f = QApplication::focusWidget();
  return f && f != Grade && Grade->isAncestorOf(f);
}

void avisoVidro(const QString& Texto, const QString& Titulo = QStringLiteral("Alerta")) {
  MostraMensagem(Texto, Titulo, QStringLiteral("ERRO"), 0, clRed, 0, 0);
}
bool perguntaVidro(const QString& Texto) {
  return MostraMensagem(Texto, QStringLiteral("Responda-me"), QStringLiteral("?"), 0, clBlack, 0, 0) == u"SIM";
}

}  // namespace

TVidracaria::TVidracaria(const SessaoCaixa& Sessao, QWidget* owner) : TForm(owner), sessao_(Sessao) {
  setupUi(this);
  EnterMudaCampo = false;
  // The window deletes itself on closing, so whoever creates it with new must not use the pointer
  // once Executar returns.
  OnClose = [](QObject*, TCloseAction& Acao) { Acao = caFree; };
  const std::pair<QPushButton*, const char*> figuras[] = {
      {VidroSaida, "saida"},     {VidroLimpar, "del"},         {VidroTransferir, "siga"}, {BtOrcar, "siga"},
      {VidroImprimir, "print"}, {VidroIncluir, "incluir"},    {VidroExcluir, "excluir"}};
  for (const auto& [b, f] : figuras)
    b->setIcon(QIcon(CaminhoPrograma(QStringLiteral("\\bmp\\") + QLatin1String(f) + QStringLiteral(".bmp"))));
  QStringList titulos;
  for (const char* t : TitulosVidro) titulos << QString::fromUtf8(t);
  DbgVidro->setColumnCount(ColunasVidro);
  DbgVidro->setHorizontalHeaderLabels(titulos);
  DbgVidro->horizontalHeader()->setStretchLastSection(false);
  DbgVidro->horizontalHeader()->setSectionResizeMode(1, QHeaderView::Stretch);
  DbgVidro->verticalHeader()->hide();
  DbgVidro->setItemDelegate(new EditorVidro(DbgVidro));
  const auto clique = [this](QPushButton* b, void (TVidracaria::*f)()) {
    connect(b, &QPushButton::clicked, this, [this, f](bool) { kv::protegido([this, f] { (this->*f)(); })(); });
  };
  clique(VidroIncluir, &TVidracaria::VidroIncluirClick);
  clique(VidroExcluir, &TVidracaria::VidroExcluirClick);
  clique(VidroImprimir, &TVidracaria::VidroImprimirClick);
  clique(VidroLimpar, &TVidracaria::VidroLimparClick);
  clique(VidroTransferir, &TVidracaria::VidroTransferirClick);
  clique(BtOrcar, &TVidracaria::VidroTransferirClick);
  connect(VidroSaida, &QPushButton::clicked, this, [this](bool) { Close(); });
  connect(DbgVidro, &QTableWidget::itemChanged, this,
          [this](QTableWidgetItem* i) { kv::protegido([this, i] { celulaMudou(i); })(); });
  // Moving to another row posts the one left behind, if it was edited. Moving between cells of the
  // same row does not, so the measures can be typed one after another before the row is checked.
  connect(DbgVidro, &QTableWidget::currentCellChanged, this, [this](int l, int, int anterior, int) {
    if (!preenchendo_ && l != anterior && pendente_ >= 0 && pendente_ == anterior)
      kv::protegido([this] { postaLinha(); })();
  });
  // Enter in a cell's editor hands the text over, then acts as Enter on the grid.
  connect(DbgVidro->itemDelegate(), &QAbstractItemDelegate::closeEditor, this,
          [this](QWidget*, QAbstractItemDelegate::EndEditHint h) {
            // Qt gives this hint when the editor is closed by Enter, after the text was committed,
            // so celulaMudou has already run. Tab, Esc or a loss of focus bring other hints and
            // are not treated as Enter.
            if (h == QAbstractItemDelegate::SubmitModelCache) kv::protegido([this] { enterNaGrade(); })();
          });
  DbgVidro->installEventFilter(this);
  VidroDataEntrega->installEventFilter(this);
}

// Column 0 jumps to 2, over the read-only description; 2 goes to 3 and 3 to 4; from 4 on, the row
// is posted.
void TVidracaria::enterNaGrade() {
  const int c = DbgVidro->currentColumn(), l = DbgVidro->currentRow();
  if (l < 0) return;
  if (c >= ColunaLarguraVidro) postaLinha();
  else DbgVidro->setCurrentCell(l, c == 0 ? 2 : c + 1);
}

// linhas_ is read before regras_, which is built from it with one product lookup per row.
// ShowModal comes last and blocks until the window closes, so the grid must be filled before it.
void TVidracaria::Executar(const QString& Vendedor, const QString& Modo, const QString& Tipo, const QString& Maquina,
                           const QString& Numero, const QString& Empresa, const QString& Cliente) {
  vendedor_ = Vendedor;
  modo_ = Modo;
  cliente_ = Cliente;
  documento_ = {Tipo, Maquina, Numero, Empresa};
  linhas_ = LinhasVidro(sessao_);
  regras_.clear();
  for (const LinhaVidro& l : linhas_) regras_.append(LeProdutoDoVidro(sessao_, l.Codigo).Regra);
  VidroDataEntrega->clear();
  if (Modo == u"M") {
    BtOrcar->hide();
    BtOrcar->setEnabled(false);
  }
  mostra();
  DbgVidro->setFocus();
  if (!linhas_.isEmpty()) DbgVidro->setCurrentCell(0, 0);
  ShowModal();
}

// Rebuilds the grid from linhas_. clearContents deletes the old items, so mostraLinha creates new
// ones and their background follows the row now at that place, as is needed after a deletion
// shifts the rows up.
void TVidracaria::mostra() {
  preenchendo_ = true;
  DbgVidro->clearContents();
  DbgVidro->setRowCount(int(linhas_.size()));
  for (int l = 0; l < linhas_.size(); ++l) mostraLinha(l);
  preenchendo_ = false;
}

void TVidracaria::mostraLinha(int l) {
  // The earlier value is put back, not false, so that a call from mostra, which has already raised
  // the flag, leaves it raised for the rest of the rebuild.
  const bool antes = preenchendo_;
  preenchendo_ = true;
  const LinhaVidro& v = linhas_[l];
  const QString textos[ColunasVidro] = {v.Codigo,
                                        v.Descricao,
                                        textoVidro(v.Qtde, 0),
                                        textoVidro(v.Altura, 3),
                                        textoVidro(v.Largura, 3),
                                        textoVidro(v.Cobrar, 2),
                                        textoVidro(v.Base, 2),
                                        textoVidro(v.Total, 2)};
  for (int c = 0; c < ColunasVidro; ++c) {
    // An item being edited stays the same object: its editor hands its text over later.
    QTableWidgetItem* i = DbgVidro->item(l, c);
    if (i) {
      i->setText(textos[c]);
      continue;
    }
    i = new QTableWidgetItem(textos[c]);
    // Code, quantity, height and width can be typed; description, charged area, unit price and
    // total are filled by the code and stay locked. The background is set just here, when the item
    // is made: in the editable cells a row with Recno 0 is white, Recno 4 is blue and 5 white.
    const bool leitura = c == 1 || c >= 5;
    Qt::ItemFlags f = Qt::ItemIsSelectable | Qt::ItemIsEnabled;
    if (!leitura) f |= Qt::ItemIsEditable;
    i->setFlags(f);
    if (c >= 2) i->setTextAlignment(Qt::AlignRight | Qt::AlignVCenter);
    // Read-only columns grey; the even records light blue.
    i->setBackground(leitura ? QColor(200, 200, 200) : (v.Recno % 2 == 0 && v.Recno ? QColor(223, 239, 255) : QColor(Qt::white)));
    i->setForeground(Qt::black);
    DbgVidro->setItem(l, c, i);
  }
  preenchendo_ = antes;
}

void TVidracaria::VidroIncluirClick() {
  // An unfinished row is posted first, since pendente_ can hold just one row; if it is refused, no
  // new row is added.
  if (pendente_ >= 0 && !postaLinha()) return;
  LinhaVidro l;
  RegraVidro regra = RegraVidro::Nenhuma;
  // The last line's product, with its price chosen as a typed code gets it.
  if (!ultimoCodigo_.isEmpty()) {
    const ProdutoDoVidro p = LeProdutoDoVidro(sessao_, ultimoCodigo_);
    l.Codigo = ultimoCodigo_;
    l.Descricao = ultimaDescricao_;
    regra = p.Regra;
    if (const std::optional<double> preco = p.Achou ? EscolhePreco(p.Recno, QString()) : std::nullopt)
      l.Unitario = *preco;
  }
  linhas_.append(l);
  regras_.append(regra);
  DbgVidro->setRowCount(int(linhas_.size()));
  mostraLinha(int(linhas_.size()) - 1);
  // Marked by hand: the row was drawn with preenchendo_ up, so celulaMudou did not see it.
  pendente_ = int(linhas_.size()) - 1;
  preenchendo_ = true;
  DbgVidro->setCurrentCell(pendente_, l.Codigo.isEmpty() ? 0 : 2);
  preenchendo_ = false;
  DbgVidro->setFocus();
}

void TVidracaria::celulaMudou(QTableWidgetItem* i) {
  // Stops the loop that mostraLinha would start by writing the cells of this very row.
  if (preenchendo_) return;
  const int l = i->row(), c = i->column();
  if (l < 0 || l >= linhas_.size()) return;
  LinhaVidro& v = linhas_[l];
  // Marked before the text is checked, so even a refused entry leaves the row waiting for
  // postaLinha.
  pendente_ = l;
  if (c == 0) {
    const ProdutoDoVidro p = LeProdutoDoVidro(sessao_, i->text().trimmed());
    // An unknown code leaves the row's product, rule and price untouched, and mostraLinha writes
    // the earlier code back over the typed one.
    if (!p.Achou) {
      avisoVidro(ApelidoLogado + QStringLiteral(", produto não encontrado !!!"));
      mostraLinha(l);
      DbgVidro->setFocus();
      return;
    }
    v.Codigo = i->text().trimmed();
    v.Descricao = p.Descricao;
    regras_[l] = p.Regra;
    // When no price is chosen, the row keeps the unit price it had.
    if (const std::optional<double> preco = EscolhePreco(p.Recno, QString())) v.Unitario = *preco;
  } else if (c >= 2 && c <= 4) {
    const NumeroDigitado lido = leMedidaVidro(i->text());
    if (!lido.Valido) {
      // What is no measure is refused; the cell shows again what the line holds.
      avisoVidro(TextoNumeroRecusado(sessao_.Apelido(), QString::fromUtf8(TitulosVidro[c]), lido),
                 QStringLiteral("Atenção"));
      mostraLinha(l);
      DbgVidro->setFocus();
      return;
    }
    const double n = lido.Valor;
    (c == 2 ? v.Qtde : c == 3 ? v.Altura : v.Largura) = n;
    if (c == 3 || c == 4) EdCentro->setText(textoVidro(CentroVidro(regras_[l], c == 3, n), 2));
  }
  CalculaLinhaVidro(v, regras_[l]);
  mostraLinha(l);
}

// Returns true when the row was stored or nothing was pending, false when it was refused; callers
// that need stored rows stop on false. A refused row that has a code stays pending, with the
// cursor on the cell to correct.
bool TVidracaria::postaLinha() {
  if (pendente_ < 0 || pendente_ >= linhas_.size()) return true;
  const int l = pendente_;
  LinhaVidro& v = linhas_[l];
  const RecusaVidro r = ChecaLinhaVidro(v, ApelidoLogado);
  if (!r.Texto.isEmpty()) {
    if (r.Coluna == u"Codigo") {
      // A line without code is dropped.
      if (v.Recno) ExcluiLinhaVidro(sessao_, v.Recno);
      linhas_.removeAt(l);
      regras_.removeAt(l);
      pendente_ = -1;
      mostra();
      avisoVidro(r.Texto);
      DbgVidro->setFocus();
      return false;
    }
    avisoVidro(r.Texto);
    preenchendo_ = true;
    DbgVidro->setCurrentCell(l, r.Coluna == u"Altura" ? 3 : ColunaLarguraVidro);
    preenchendo_ = false;
    DbgVidro->setFocus();
    return false;
  }
  CalculaLinhaVidro(v, regras_[l]);
  GravaLinhaVidro(sessao_, v);
  ultimoCodigo_ = v.Codigo;
  ultimaDescricao_ = v.Descricao;
  pendente_ = -1;
  mostraLinha(l);
  return true;
}

void TVidracaria::produtoF2() {
  // With no row selected a new one is added first. That can be refused, or change the current row,
  // so the row is read again afterwards.
  if (DbgVidro->currentRow() < 0 || DbgVidro->currentRow() >= linhas_.size()) VidroIncluirClick();
  const int l = DbgVidro->currentRow();
  if (l < 0 || l >= linhas_.size()) return;
  // The till's list of the workstation's company, with the price panel when
  // prices go by form of payment; the code chosen is typed into the line.
  const EscolhaListaProdutos e = ListaProdutosCaixa(this, CondicaoListaCaixa(), sessao_, EscolhaListaProdutos());
  if (!e.Produto.isEmpty()) {
    DbgVidro->setCurrentCell(l, 0);
    // preenchendo_ is down here, so this fires celulaMudou, which looks up the product, chooses
    // the price and recalculates as for a typed code.
    DbgVidro->item(l, 0)->setText(e.Produto);
  }
  activateWindow();
  DbgVidro->setFocus();
}

void TVidracaria::VidroExcluirClick() {
  const int l = DbgVidro->currentRow();
  if (l < 0 || l >= linhas_.size()) return;
  if (!perguntaVidro(ApelidoLogado + QStringLiteral(", deseja excluir [") + linhas_[l].Codigo + QStringLiteral("] ?")))
    return;
  if (linhas_[l].Recno) ExcluiLinhaVidro(sessao_, linhas_[l].Recno);
  linhas_.removeAt(l);
  regras_.removeAt(l);
  if (pendente_ == l) pendente_ = -1;
  mostra();
}

void TVidracaria::VidroLimparClick() {
  if (!perguntaVidro(ApelidoLogado + QStringLiteral(", deseja apagar todos os registros ?"))) return;
  LimpaLinhasVidro(sessao_);
  linhas_.clear();
  regras_.clear();
  pendente_ = -1;
  mostra();
}

void TVidracaria::VidroImprimirClick() {
  if (pendente_ >= 0 && !postaLinha()) return;
  const QString empresa = Variaveis ? QString(Variaveis->EmpresaRazaoSocial) : QString();
  QString erro;
  // The delivery date as the box shows it: text() drops the places left blank.
  if (!ImprimeCorteVidro(QString(),
                         ListaCorteVidro(empresa, cliente_, vendedor_, TextoDoCampo(VidroDataEntrega), linhas_),
                         &erro))
    avisoVidro(ApelidoLogado + QStringLiteral(", não foi possível imprimir: ") + erro + QStringLiteral(" !!!"),
               QStringLiteral("Atenção"));
}

void TVidracaria::VidroTransferirClick() {
  if (linhas_.isEmpty()) {
    avisoVidro(ApelidoLogado + QStringLiteral(", não existem produtos para Transferir !!!"), QStringLiteral("Atenção"));
    return;
  }
  // If the single row has no code, postaLinha drops it and returns false, so the list that reaches
  // the transfer is not empty.
  if (pendente_ >= 0 && !postaLinha()) return;
  if (modo_ == u"M") {
    TransfereVidroDocumento(sessao_, documento_, linhas_);
    Close();
    return;
  }
  TransfereVidroBalcao(sessao_, linhas_, vendedor_);
  // The list is emptied after the transfer, which still needs the rows, and after the same
  // question as the button's.
  VidroLimparClick();
  Close();
}

bool TVidracaria::eventFilter(QObject* o, QEvent* e) {
  if (e->type() != QEvent::KeyPress) return TForm::eventFilter(o, e);
  ReiniciaTempoFilme();
  auto* k = static_cast<QKeyEvent*>(e);
  switch (k->key()) {
    case Qt::Key_Escape:
      Close();
      return true;
    case Qt::Key_Insert:
      kv::protegido([this] { VidroIncluirClick(); })();
      return true;
    case Qt::Key_F2:
      kv::protegido([this] { produtoF2(); })();
      return true;
    case Qt::Key_D:
      if (k->modifiers() & Qt::AltModifier) {
        VidroDataEntrega->setFocus();
        return true;
      }
      break;
    case Qt::Key_Return:
    case Qt::Key_Enter:
      // An open editor's Enter is handled when the editor closes.
      if (o == DbgVidro && !editandoVidro(DbgVidro)) {
        // Without the test above, one Enter could advance twice: here and again through
        // closeEditor.
        kv::protegido([this] { enterNaGrade(); })();
        return true;
      }
      break;
    default:
      break;
  }
  return TForm::eventFilter(o, e);
}

void AbreVidracariaBalcao(const SessaoCaixa& Sessao, const QString& Vendedor, const QString& Cliente) {
  auto* j = new TVidracaria(Sessao);
  j->Executar(Vendedor, QStringLiteral("B"), QString(), QString(), QString(), QString(), Cliente);
}

void InstalaVidracariaMovimento() {
  DefineAcaoMovimento(QStringLiteral("BtVidro"), [](TEstoqueSaida& T) {
    const DocumentoMovimento& d = T.Movimento.Documento;
    if (d.Numero.trimmed().isEmpty()) return;
    kv::protegido([&] {
      auto* j = new TVidracaria(T.Sessao().Base, &T);
      // No customer is passed, so the cutting list printed from here has it blank. Executar
      // returns after the window is closed, which is why the new total and the list can follow
      // directly.
      j->Executar(T.Sessao().Apelido(), QStringLiteral("M"), d.Tipo, T.Sessao().Base.Maquina, d.Numero, d.Empresa);
    })();
    // The items came in behind the header's back: its total is made again
    // from them before the list is read anew.
    if (T.Arq) kv::protegido([&] { T.Arq->TotalizaMovimento(); })();
    T.MontaMovimento(QString());
  });
}
