/*
 * Maintains promotions and their items in two linked grids, with a filter panel over the list.
 * Moving in the promotions grid reads the items again, matched by company and promotion name.
 * Saving is done in the BeforePost handlers: they check the row, write it through the rule
 * functions and read it back, so that any Post, from a button, a key or a move, takes the same
 * path. incluindo_ lets rows be added only through anexa, and grade_ remembers which grid the
 * include and delete buttons act on.
 */
#include "products/gui/GrPromocoes.h"

#include <stdexcept>

#include "app/core/FrmVariaveis.h"
#include "common/core/UntFuncoesGenericas_Data.h"
#include "common/core/UntFuncoesGenericas_Mensagem.h"
#include "common/core/UntFuncoesGenericas_Aberturas.h"
#include "common/gui/F3Sql.h"
#include "common/gui/UntFuncoesGenericasForm.h"
#include "db/CriadorTabelas.h"
#include "db/KvConnect.h"
#include "db/UntFuncoesSql.h"
#include "platform/KvAbort.h"
#include "platform/KvTeclas.h"
#include "platform/gui/KvControles.h"
#include "platform/gui/KvCorGui.h"
#include "platform/gui/KvGrade.h"
#include "products/EstBarras.h"

namespace {

// Describes a grid column. campo is read as Latin-1 and titulo as UTF-8, and formato is applied
// only when it is not empty.
struct ColunaPromocao {
  const char* campo;
  const char* titulo;  // UTF-8
  bool soLeitura;
  const char* formato;
  int largura;
};

// The order matters: incluiPromocao selects columns by position, 0 for the company and 3 for the
// title.
const ColunaPromocao kPromocao[] = {{"empresa", "Empresa [F3]", false, "", 90},
                                    {"datacriacao", "Criação", true, "dd/mm/yyyy", 85},
                                    {"operador", "Operador", true, "", 90},
                                    {"nomepromocao", "Título da Promoção", false, "", 220},
                                    {"datainicio", "Início Promo", false, "dd/mm/yyyy", 90},
                                    {"horainicio", "Hora", false, "", 50},
                                    {"datafim", "Fim Promo", false, "dd/mm/yyyy", 90},
                                    {"horafim", "Hora fim", false, "", 60},
                                    {"operadoralteracao", "Operador Alteração", true, "", 130},
                                    {"dataalteracao", "Alterado", true, "", 140}};
// descricao is read-only because codigoDoItem fills it from the product found; the price it fills
// in can still be changed.
const ColunaPromocao kItem[] = {{"codigo", "Código [F3]", false, "", 110},
                                {"descricao", "Descrição", true, "", 380},
                                {"precovenda", "R$ Valor", false, "#,##0.00", 90}};

// N is deduced from the array, so a column added to a table above needs no count kept in step.
template <size_t N>
void montaColunas(TDBGrid* Grade, const ColunaPromocao (&Colunas)[N]) {
  Grade->Columns().Clear();
  for (const ColunaPromocao& c : Colunas) {
    TColumn* coluna = Grade->Columns().Add();
    coluna->SetFieldName(QString::fromLatin1(c.campo));
    coluna->Title.Caption = QString::fromUtf8(c.titulo);
    coluna->ReadOnly = c.soLeitura;
    coluna->SetWidth(c.largura);
  }
}

// Run after each opening, when the fields exist. A column whose field the query did not return is
// skipped.
template <size_t N>
void formataCampos(TDataSet& Dados, const ColunaPromocao (&Colunas)[N]) {
  for (const ColunaPromocao& c : Colunas)
    if (TField* f = Dados.FindField(QString::fromLatin1(c.campo)))
      if (*c.formato) f->SetDisplayFormat(QString::fromLatin1(c.formato));
}

// Replaces the grid's own drawing. The row number passed to the colour rule starts at 1, read-only
// columns are told apart, and a negative colour keeps the one already on the canvas.
void pinta(TDBGrid* Grade) {
  Grade->DefaultDrawing = false;
  Grade->OnDrawColumnCell = [Grade](QObject*, const QRect& Rect, int DataCol, TColumn* Column, TGridDrawState State) {
    const CorCelulaPromocao c = CorDaCelulaPromocao(Grade->rowAt(Rect.center().y()) + 1,
                                                    State == (gdSelected | gdFocused), Column && Column->ReadOnly);
    TCanvas* tela = Grade->Canvas();
    if (c.Fundo >= 0) tela->Brush.Color = c.Fundo;
    if (c.Fonte >= 0) tela->Font.Color = c.Fonte;
    Grade->DefaultDrawColumnCell(Rect, DataCol, Column, State);
  };
}

bool editando(const TDataSet& d) { return d.State() == dsEdit || d.State() == dsInsert; }

void erro(const QString& Texto, QWidget* Foco) {
  MostraMensagem(Texto, QStringLiteral("Erro"), QStringLiteral("ERRO"), 0, clRed, 0, 0, Foco);
}

}  // namespace

TPromocoesTela::TPromocoesTela(QWidget* owner) : TForm(owner, QStringLiteral("PromocoesTela")) {
  setupUi(this);
  KeyPreview = true;
  EnterMudaCampo = false;
  EscFechaModal = false;
  Promocao.SetConnection(&KvDb->Rede);
  PromocaoDet.SetConnection(&KvDb->Rede);
  montaColunas(DbgPromocao, kPromocao);
  montaColunas(DbgPromocaoDet, kItem);
  pinta(DbgPromocao);
  pinta(DbgPromocaoDet);
  // The "1" in the mask keeps the slashes in the text, and the underscore is the blank shown for a
  // missing digit.
  for (TMaskEdit* e : {InicioPromo, FimPromo, InicioPromoB, FimPromoB})
    e->SetEditMask(QStringLiteral("99/99/9999;1;_"));
  grade_ = DbgPromocao;

  Promocao.AfterOpen = [this](TDataSet*) {
    formataCampos(Promocao, kPromocao);
    for (const char* hora : {"horainicio", "horafim"})
      Promocao.FieldByName(QString::fromLatin1(hora))->SetEditMask(QStringLiteral("99:99;1;_"));
  };
  // The items shown are read again for the promotion moved to: an item being
  // typed is stored first (its checks; refused, the move does not happen).
  Promocao.BeforeScroll = [this](TDataSet*) {
    if (editando(PromocaoDet)) PromocaoDet.Post();
  };
  // A row being inserted has no items to look up yet, so incluiPromocao reads the items itself
  // after appending.
  Promocao.AfterScroll = [this](TDataSet*) {
    if (Promocao.State() != dsInsert) abreItens();
  };
  // Rows come only from the include action (or Enter): not from Insert or Down.
  Promocao.BeforeInsert = [this](TDataSet*) {
    if (!incluindo_) Abort();
  };
  // Both datasets share the handler and so the same flag: anexa opens the way for either of them.
  PromocaoDet.BeforeInsert = Promocao.BeforeInsert;
  Promocao.BeforePost = [this](TDataSet*) { antesDeGravarPromocao(); };
  PromocaoDet.BeforePost = [this](TDataSet*) { antesDeGravarItem(); };
  // Runs before the user's change reaches the row, so the name and company kept here are those it
  // had when the edit began. Renaming "A" to "B" later gives Nome "B" with NomeGravado "A".
  Promocao.AfterEdit = [this](TDataSet*) {
    lida_ = promocaoAtual();
    nomeGravado_ = texto(Promocao, "nomepromocao");
    empresaGravada_ = texto(Promocao, "empresa");
    emEdicao();
  };
  // Clears what an earlier edit left, so that a new promotion does not carry another row's name,
  // company or values.
  Promocao.AfterInsert = [this](TDataSet*) { nomeGravado_.clear(), empresaGravada_.clear(), lida_ = {}; };
  PromocaoDet.AfterEdit = [this](TDataSet*) { emEdicao(); };
  PromocaoDet.AfterOpen = [this](TDataSet*) {
    formataCampos(PromocaoDet, kItem);
    // Text typed in the code cell goes to codigoDoItem, which looks the product up and sets the
    // field itself.
    PromocaoDet.FieldByName(QStringLiteral("codigo"))->OnSetText = [this](TField*, const QString& t) {
      codigoDoItem(t);
    };
  };
  // A click on a button can take the focus from the grid, so the last grid entered is remembered
  // for it.
  kv::Eventos(DbgPromocao)->OnEnter = [this](QObject*) { grade_ = DbgPromocao; };
  kv::Eventos(DbgPromocaoDet)->OnEnter = [this](QObject*) { grade_ = DbgPromocaoDet; };
  // Leaving the promotions grid stores its row.
  kv::Eventos(DbgPromocao)->OnExit = [this](QObject*) {
    if (editando(Promocao)) Promocao.Post();
  };
  BtIncluir->OnClick = [this](QObject* s) { BtIncluirClick(s); };
  BtGravar->OnClick = [this](QObject* s) { BtGravarClick(s); };
  BtExcluir->OnClick = [this](QObject* s) { BtExcluirClick(s); };
  BtCancelar->OnClick = [this](QObject* s) { BtCancelarClick(s); };
  FiltroOff->OnClick = [this](QObject* s) { FiltroOffClick(s); };
  Siga->OnClick = [this](QObject* s) { SigaClick(s); };
  AnularFiltro->OnClick = [this](QObject* s) { AnularFiltroClick(s); };
  Saida->OnClick = [this](QObject* s) { SaidaClick(s); };
  SaidaGeral->OnClick = [this](QObject*) { Close(); };
  OnKeyDown = [this](QObject* s, int& k, TShiftState sh) { FormKeyDown(s, k, sh); };
  OnShow = [this](QObject* s) { FormShow(s); };
  PnFiltro->hide();
  // Comes last because it opens the list: the handlers above must already be in place to format
  // the fields.
  FormCreate(this);
}

TPromocoesTela::~TPromocoesTela() {
  // Events are cleared before closing, so that no handler posts a row or reads items while the
  // window is being destroyed.
  for (TZQuery* q : {&PromocaoDet, &Promocao}) {
    q->ClearEvents();
    q->Close();
  }
}

void TPromocoesTela::FormCreate(QObject*) {
  AjustaResolucao(this);
  if (Variaveis) {
    kv::DefineCorControle(LbTitulo, Variaveis->CorSolida.Color);
    kv::DefineCorFonteControle(LbTitulo, Variaveis->CorSolida.FontColor);
  }
  abre(SqlPromocoesAbertura());
}

void TPromocoesTela::FormShow(QObject*) {
  grade_ = DbgPromocao;
  DbgPromocao->setFocus();
}

// Gives the field's text without outer spaces, or an empty text when the dataset has no such
// field.
QString TPromocoesTela::texto(const TDataSet& d, const char* Campo) const {
  const TField* f = d.FindField(QString::fromLatin1(Campo));
  return f ? f->AsString().trimmed() : QString();
}

void TPromocoesTela::abre(const QString& Sql) {
  // The list is read again (a filter, or none): an item being typed is stored
  // first, and the promotion after it.
  if (editando(PromocaoDet)) PromocaoDet.Post();
  if (editando(Promocao)) Promocao.Post();
  AbreConsulta(&Promocao, &KvDb->Rede, Sql);
  DbgPromocao->SetDataSource(&DsPromocao);
  FormataTituloGrade(DbgPromocao, clWhite, clMaroon, -1);
  // Reads the items of the row the new list stands on; without this the second grid could keep
  // those of the former list.
  abreItens();
}

// Items are tied to their promotion by company and name, not by recno, so changing either value
// changes which items are found.
void TPromocoesTela::abreItens() {
  AbreConsulta(&PromocaoDet, &KvDb->Rede,
               SqlItensPromocao(texto(Promocao, "empresa"), texto(Promocao, "nomepromocao")));
  DbgPromocaoDet->SetDataSource(&DsPromocaoDet);
  FormataTituloGrade(DbgPromocaoDet, clWhite, clMaroon, -1);
}

DadosPromocao TPromocoesTela::promocaoAtual() const {
  DadosPromocao d;
  d.Recno = texto(Promocao, "recno");
  d.Empresa = texto(Promocao, "empresa");
  d.Nome = texto(Promocao, "nomepromocao");
  d.DataInicio = texto(Promocao, "datainicio");
  // The hours as the mask leaves them: a blank one ("  :  ") is stored as none.
  d.HoraInicio = Promocao.FieldByName(QStringLiteral("horainicio"))->AsString();
  d.DataFim = texto(Promocao, "datafim");
  d.HoraFim = Promocao.FieldByName(QStringLiteral("horafim"))->AsString();
  d.Operador = texto(Promocao, "operador");
  d.DataCriacao = texto(Promocao, "datacriacao");
  // Only a stored row has a recno. For a new one the former name and company stay empty.
  if (!d.Recno.isEmpty()) {
    d.NomeGravado = nomeGravado_;
    d.EmpresaGravada = empresaGravada_;
  }
  return d;
}

void TPromocoesTela::BtIncluirClick(QObject*) {
  if (grade_ == DbgPromocaoDet) incluiItem();
  else incluiPromocao();
}

// Raises incluindo_ just for this Append. It is lowered on an exception too; otherwise a later
// Insert or Down key in the grid would be let through.
void TPromocoesTela::anexa(TDataSet& Dados) {
  incluindo_ = true;
  try {
    Dados.Append();
  } catch (...) {
    incluindo_ = false;
    throw;
  }
  incluindo_ = false;
}

void TPromocoesTela::incluiPromocao() {
  // The item goes before the promotion, because appending moves the promotions dataset and the
  // items shown change with it.
  if (editando(PromocaoDet)) PromocaoDet.Post();
  if (editando(Promocao)) Promocao.Post();
  anexa(Promocao);
  abreItens();
  DbgPromocao->setFocus();
  DbgPromocao->SetSelectedIndex(0);
  escolheEmpresa(true);
  // Leaving the company list without a choice cancelled the new row, so there is nothing more to
  // fill in.
  if (Promocao.State() != dsInsert) return;
  Promocao.FieldByName(QStringLiteral("operador"))->SetAsString(ApelidoLogado.trimmed());
  Promocao.FieldByName(QStringLiteral("datacriacao"))->SetAsString(AgoraServidor().DataTexto);
  DbgPromocao->SetSelectedIndex(3);
}

void TPromocoesTela::incluiItem() {
  // The promotion is stored before its item, which copies fields from it. With no promotion in the
  // list nothing is added.
  if (editando(Promocao)) Promocao.Post();
  if (!Promocao.Active() || Promocao.IsEmpty()) return;
  if (editando(PromocaoDet)) PromocaoDet.Post();
  anexa(PromocaoDet);
  for (const char* c : {"empresa", "datainicio", "datafim", "operador", "datacriacao", "nomepromocao"})
    PromocaoDet.FieldByName(QString::fromLatin1(c))
        ->SetAsString(Promocao.FieldByName(QString::fromLatin1(c))->AsString());
  grade_ = DbgPromocaoDet;
  DbgPromocaoDet->setFocus();
  DbgPromocaoDet->SetSelectedIndex(0);
}

// Chooses the company from the F3 list. On inclusion, choosing none discards the new row; on an
// existing promotion it changes nothing.
void TPromocoesTela::escolheEmpresa(bool Inclusao) {
  // Items are found through the company, so one with items is not meant to change it. The open
  // edit is cancelled before the message.
  if (!Inclusao && PromocaoTemItens(texto(Promocao, "empresa"), texto(Promocao, "nomepromocao"))) {
    if (Promocao.State() == dsEdit) Promocao.Cancel();
    erro(TextoEmpresaComItens(), DbgPromocao);
  }
  const QString empresa =
      AbreAjudaF3(NomeTabelaMaquina(QStringLiteral("tempempresav")), QStringLiteral("tmp"), QStringLiteral("Descricao"),
                  QString(), QString(), QStringLiteral("Empresas do Grupo"), 100, 0, 0, 400, nullptr,
                  QStringLiteral("Descricao"), QString(), nullptr);
  if (empresa.isEmpty()) {
    if (Inclusao) Promocao.Cancel();
    return;
  }
  // Edit comes before the new value, so that AfterEdit still sees the former company.
  if (Promocao.State() == dsBrowse) Promocao.Edit();
  Promocao.FieldByName(QStringLiteral("empresa"))->SetAsString(empresa);
  if (!Inclusao) DbgPromocao->SetSelectedIndex(DbgPromocao->SelectedIndex() + 1);
}

// Runs inside Post, before the dataset writes anything, and does the writing itself through
// GravaPromocao.
void TPromocoesTela::antesDeGravarPromocao() {
  const DadosPromocao d = promocaoAtual();
  bool cancela = false;
  const QString recusa = RecusaPromocao(d, &cancela);
  if (!recusa.isEmpty()) {
    // The rule decides, through cancela, whether the typed values are thrown away or left in the
    // row for correction.
    if (cancela) Promocao.Cancel();
    erro(recusa, DbgPromocao);
  }
  QString recno;
  try {
    // lida_ is the row as it was when the edit began, passed along with the new values; for a new
    // promotion it is blank.
    recno = GravaPromocao(d, ApelidoLogado.trimmed(), lida_);
  } catch (const EAbort&) {
    // An abort goes up untouched. Its handler must stand before the general one, which turns an
    // error into a message.
    throw;
  } catch (const std::exception& e) {
    erro(ApelidoLogado + QStringLiteral(", a promoção não foi gravada: ") + QString::fromUtf8(e.what()) +
             QStringLiteral(" !!!"),
         DbgPromocao);
  }
  // The row was written by the statements above: the dataset's own post is
  // abandoned and the list shows the stored row.
  Promocao.Cancel();
  Promocao.Refresh();
  // The refreshed list is put back on the row by the recno GravaPromocao returned, which for a new
  // promotion did not exist before.
  Promocao.Locate(QStringLiteral("recno"), recno);
  abreItens();
}

void TPromocoesTela::antesDeGravarItem() {
  const QString recusa = RecusaItemPromocao(texto(PromocaoDet, "codigo"), texto(PromocaoDet, "descricao"),
                                            PromocaoDet.FieldByName(QStringLiteral("precovenda"))->AsFloat());
  if (!recusa.isEmpty()) erro(recusa, DbgPromocaoDet);
  // Copied again although incluiItem already did so, because the promotion's dates or name may
  // have changed since the item was started.
  for (const char* c : {"empresa", "datainicio", "datafim", "operador", "datacriacao", "nomepromocao"})
    PromocaoDet.FieldByName(QString::fromLatin1(c))
        ->SetAsString(Promocao.FieldByName(QString::fromLatin1(c))->AsString());
  // Stored against the promotion's row as it stands now, which another
  // workstation may have changed or deleted since the list was read.
  QString recno;
  QString falha;
  try {
    // A refusal comes back as text and an error as an exception; both end in falha, so one test
    // below tells either.
    falha = GravaItemPromocao(ApelidoLogado.trimmed(), &PromocaoDet, texto(Promocao, "recno"), &recno);
  } catch (const EAbort&) {
    throw;
  } catch (const std::exception& e) {
    falha = ApelidoLogado + QStringLiteral(", o item da promoção não foi gravado: ") + QString::fromUtf8(e.what()) +
            QStringLiteral(" !!!");
  }
  if (!falha.isEmpty()) erro(falha, DbgPromocaoDet);
  // Stored and read again: the post has nothing left to write.
  ReabreNaLinha(&PromocaoDet, recno);
}

// Serves both the typed code and the one picked with F3. A blank code leaves the row as it is.
void TPromocoesTela::codigoDoItem(const QString& Texto) {
  const QString codigo = Texto.trimmed();
  if (codigo.isEmpty()) return;
  ProdutoPromocao p;
  if (!ProcuraProdutoPromocao(texto(Promocao, "empresa"), codigo, p)) erro(TextoProdutoNaoEncontrado(), DbgPromocaoDet);
  // The code stored is the found product's own, which may differ from the text used to find it.
  PromocaoDet.FieldByName(QStringLiteral("codigo"))->SetAsString(p.Codigo);
  PromocaoDet.FieldByName(QStringLiteral("descricao"))->SetAsString(p.Descricao);
  PromocaoDet.FieldByName(QStringLiteral("precovenda"))->SetAsFloat(p.PrecoVenda);
}

// Called as soon as either dataset enters edit, so the promotion is marked with the operator when
// the change begins, not when it is stored.
void TPromocoesTela::emEdicao() {
  MarcaAlteracaoPromocao(texto(Promocao, "empresa"), texto(Promocao, "nomepromocao"), ApelidoLogado.trimmed());
}

void TPromocoesTela::BtGravarClick(QObject*) {
  // The promotion first: the item's checks copy its fields and use its recno.
  if (editando(Promocao)) Promocao.Post();
  if (editando(PromocaoDet)) PromocaoDet.Post();
}

void TPromocoesTela::BtCancelarClick(QObject*) {
  // The item first, so that no unfinished item is left for a move in the promotions list to post.
  if (editando(PromocaoDet)) PromocaoDet.Cancel();
  if (editando(Promocao)) Promocao.Cancel();
}

void TPromocoesTela::BtExcluirClick(QObject*) {
  const bool itens = grade_ == DbgPromocaoDet;
  TZQuery& d = itens ? PromocaoDet : Promocao;
  // Unsaved typing is dropped before the name is read, so the question names the row the dataset
  // stands on after the cancel, the one that will be deleted.
  if (editando(d)) d.Cancel();
  if (!d.Active() || d.IsEmpty()) {
    MostraMensagem(TextoSemDadosParaExcluir(ApelidoLogado), QStringLiteral("Atenção"), QStringLiteral("OK"), 0, clRed,
                   0, 0);
    return;
  }
  const QString nome = itens ? texto(d, "descricao") : texto(d, "nomepromocao");
  if (MostraMensagem(TextoPerguntaExcluir(ApelidoLogado, nome), QStringLiteral("Responda-me"), QStringLiteral("?"), 0,
                     clRed, 0, 0) != QLatin1String("SIM"))
    return;
  if (itens) {
    // An item is deleted through its dataset, while a promotion goes through ExcluiPromocao, which
    // can refuse.
    PromocaoDet.Delete();
    return;
  }
  const QString recusa = ExcluiPromocao(ApelidoLogado.trimmed(), texto(Promocao, "recno"), texto(Promocao, "empresa"),
                                        texto(Promocao, "nomepromocao"));
  // The list is read again even after a refusal, so the message appears over the rows as they now
  // stand.
  Promocao.Refresh();
  abreItens();
  if (!recusa.isEmpty()) erro(recusa, DbgPromocao);
}

void TPromocoesTela::FiltroOffClick(QObject*) {
  PnFiltro->show();
  EdtNomePromocao->setFocus();
}

void TPromocoesTela::SigaClick(QObject*) {
  // The dates as their boxes show them: text() drops the mask's blanks, and
  // "5 /06/2026" filtered from the 5th.
  const FiltroPromocoes f{EdtNomePromocao->text(), TextoDoCampo(InicioPromo), TextoDoCampo(FimPromo),
                          TextoDoCampo(InicioPromoB), TextoDoCampo(FimPromoB)};
  // A date typed in part is told on its box, the panel kept open, never its
  // range dropped and every promotion listed.
  if (const int i = DataIncompletaFiltroPromocoes(f); i >= 0) {
    // In the same order as the dates in f, because i is a position among them: i = 2 points at
    // InicioPromoB.
    QWidget* caixas[] = {InicioPromo, FimPromo, InicioPromoB, FimPromoB};
    MostraMensagem(TextoDataIncorreta(SessaoDoPrograma().Apelido(), QStringLiteral("a Data")),
                   QStringLiteral("Atenção"), QStringLiteral("OK"), 0, clRed, 0, 0, caixas[i]);
    caixas[i]->setFocus();
    return;
  }
  // The panel is hidden only after the list opens. abre first posts pending rows, and if that
  // raises an exception the filter stays on screen.
  abre(SqlPromocoesFiltradas(f));
  DbgPromocao->setFocus();
  PnFiltro->hide();
}

void TPromocoesTela::AnularFiltroClick(QObject*) {
  abre(SqlPromocoesTodas());
  PnFiltro->hide();
}

void TPromocoesTela::SaidaClick(QObject*) { PnFiltro->hide(); }

// Enter walks the visible columns and acts only at the last one. With the three item columns
// visible ultima is 2, so Enter on 0 or 1 moves right and on 2 starts the next item. At the end of
// a promotion it stores the row and goes to the items.
void TPromocoesTela::enter(TDBGrid* Grade) {
  const int ultima = int(Grade->ColunasVisiveis().size()) - 1;
  if (Grade->SelectedIndex() < ultima) {
    Grade->SetSelectedIndex(Grade->SelectedIndex() + 1);
    return;
  }
  if (Grade == DbgPromocao) {
    if (editando(Promocao)) Promocao.Post();
    grade_ = DbgPromocaoDet;
    DbgPromocaoDet->setFocus();
    DbgPromocaoDet->SetSelectedIndex(0);
    return;
  }
  incluiItem();
}

void TPromocoesTela::FormKeyDown(QObject*, int& Key, TShiftState) {
  QWidget* foco = focusWidget();
  TDBGrid* grade = nullptr;
  for (TDBGrid* g : {DbgPromocao, DbgPromocaoDet})
    if (foco && (foco == g || g->isAncestorOf(foco))) grade = g;
  // Outside the two grids, as in the filter boxes, the key is left untouched. A cell editor counts
  // as its grid through isAncestorOf.
  if (!grade) return;
  if (Key == VK_RETURN) {
    Key = 0;
    enter(grade);
  } else if (Key == VK_F3) {
    Key = 0;
    const TColumn* c = grade->SelectedColumn();
    if (grade == DbgPromocao && c && c->FieldName() == QLatin1String("empresa")) escolheEmpresa(false);
    // The items' code: the till's product list over the promotion's company.
    if (grade == DbgPromocaoDet && c && c->FieldName() == QLatin1String("codigo") &&
        (PromocaoDet.State() == dsEdit || PromocaoDet.State() == dsInsert)) {
      // Offered only while the item is in edit or insert, since codigoDoItem writes to its fields.
      // Leaving the list without a choice changes nothing.
      const QString codigo = EscolheProdutoNaLista(
          texto(Promocao, "empresa"), QStringLiteral("tipoproduto<>'Patrimônio' and tipoproduto<>'Consumo'"));
      if (!codigo.isEmpty()) codigoDoItem(codigo);
    }
  }
}

void AbrePromocoes() {
  TPromocoesTela tela;
  tela.ShowModal();
}
