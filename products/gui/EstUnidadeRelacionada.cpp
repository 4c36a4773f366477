/*
 * Finds a related unit of a product, with its quantity and price, either straight from a barcode
 * or by letting the user pick one in a modal grid. Executar takes one of these two roads and
 * leaves the answer in Resultado, which starts empty and stays so when nothing is chosen. In the
 * grid the row gives the unit and the selected column gives the price type, kept in tipo_. The
 * routine installed at the end makes a fresh window for each choice and copies the answer out of
 * it.
 */
#include "products/gui/EstUnidadeRelacionada.h"

#include "app/core/FrmVariaveis.h"
#include "app/core/FrmVariaveis_Configuracao.h"
#include "common/core/UntFuncoesGenericas_Texto.h"
#include "common/gui/UntFuncoesGenericasForm.h"
#include "db/KvConnect.h"
#include "db/UntFuncoesSql.h"
#include "platform/KvSysUtils.h"
#include "platform/KvTeclas.h"
#include "platform/gui/KvCorGui.h"
#include "platform/gui/KvGrade.h"
#include "pos/ApurarRegras.h"
#include "stock/UntFuncoesEstoque.h"

namespace {

// A candidate grid column. campo is the field shown and, when it starts with "preco", also what
// gives the column its price width and format.
struct Coluna {
  const char* campo;
  QString titulo;
  bool visivel;
};

}  // namespace

TEstoqueUnidadeRelacionada::TEstoqueUnidadeRelacionada(QWidget* owner)
    : TForm(owner, QStringLiteral("EstoqueUnidadeRelacionada")) {
  setupUi(this);
  SetBorderStyle(bsSingle);
  SetPosition(poScreenCenter);
  KeyPreview = true;
  EscFechaModal = false;
  EnterMudaCampo = false;
  DbgEstoqueUnidade->SetReadOnly(true);
  EstoqueUnidade.SetConnection(KvDb ? &KvDb->Rede : nullptr);
  OnKeyDown = [this](QObject* s, int& k, TShiftState sh) { FormKeyDown(s, k, sh); };
  BtSaida->OnClick = [this](QObject* s) { BtSaidaClick(s); };
  DbgEstoqueUnidade->DefaultDrawing = false;
  DbgEstoqueUnidade->OnDrawColumnCell = [this](QObject*, const QRect& Rect, int DataCol, TColumn* Column,
                                               TGridDrawState State) {
    // rowAt counts from 0 and the colour rule is given a number from 1. Only a cell whose state is
    // exactly selected plus focused is passed as the current one; a negative colour leaves the
    // canvas colour alone.
    const CorCelulaCaixa c =
        CorCelulaMovimento(DbgEstoqueUnidade->rowAt(Rect.center().y()) + 1, State == (gdSelected | gdFocused), false);
    TCanvas* tela = DbgEstoqueUnidade->Canvas();
    if (c.Fundo >= 0) tela->Brush.Color = c.Fundo;
    if (c.Fonte >= 0) tela->Font.Color = c.Fonte;
    DbgEstoqueUnidade->DefaultDrawColumnCell(Rect, DataCol, Column, State);
  };
  kv::Eventos(PnEstoqueUnidade)->OnMouseDown = [this](QObject*, TMouseButton b, TShiftState, int, int) {
    if (b == mbRight) ChamaAjuda(PnEstoqueUnidade->objectName(), QString());
  };
  FormCreate(this);
}

TEstoqueUnidadeRelacionada::~TEstoqueUnidadeRelacionada() {
  // The events go first, so that closing the query cannot call back into a window being destroyed.
  EstoqueUnidade.ClearEvents();
  EstoqueUnidade.Close();
}

void TEstoqueUnidadeRelacionada::FormCreate(QObject*) {
  Resultado = ResultadoUnidadeRelacionada();
  AjustaResolucao(this);
  if (Variaveis) {
    kv::DefineCorControle(LbCabecalho, Variaveis->CorSolida.Color);
    kv::DefineCorFonteControle(LbCabecalho, Variaveis->CorSolida.FontColor);
  }
}

void TEstoqueUnidadeRelacionada::Executar(const QString& Recno, const QString& CodigoFornecedor,
                                          const QString& TipoPreco, const QString& Empresa) {
  tipo_ = TipoPreco;
  QString recno = Recno;
  // A barcode settles the unit by itself: the recno is not used and no window is shown.
  if (!CodigoFornecedor.isEmpty()) {
    Resultado = UnidadePeloCodigo(Empresa, CodigoFornecedor, tipo_);
    return;
  }
  // With no related units Resultado keeps the empty value from FormCreate and the window stays
  // closed.
  if (!TemUnidadesRelacionadas(recno)) return;
  TZQuery produto(&KvDb->Rede);
  AbreConsulta(&produto, &KvDb->Rede,
               QStringLiteral("select descricao,unidade from estoque where recno=") + EntreAspas(recno));
  const QString descricao =
      produto.IsEmpty() ? QString() : produto.FieldByName(QStringLiteral("descricao"))->AsString();
  const QString unidade = produto.IsEmpty() ? QString() : produto.FieldByName(QStringLiteral("unidade"))->AsString();

  AbreConsulta(&EstoqueUnidade, &KvDb->Rede, SqlUnidadesRelacionadas(recno, unidade));
  // The query stands on its first row here, and that row's four prices decide the heading, the
  // notice and which optional price columns appear.
  LinhaUnidadeRelacionada primeira;
  auto num = [this](const char* c) { return EstoqueUnidade.FieldByName(QString::fromLatin1(c))->AsFloat(); };
  primeira.PrecoVenda = num("precovenda");
  primeira.PrecoPromocao = num("precopromocao");
  primeira.PrecoRevenda = num("precorevenda");
  primeira.PrecoPromocaoRevenda = num("precopromocaorevenda");
  const ApresentacaoUnidades a = ApresentaUnidades(descricao, primeira);
  LbCabecalho->setText(a.Cabecalho);
  LbAviso->setText(a.Aviso);

  // The first four columns are always shown, the last three only when their flag is set. With
  // Promocao alone set the grid gets five: three of width 110 and two prices of width 100, 530 in
  // all.
  const Coluna colunas[] = {{"unidade", QStringLiteral("Unidade"), true},
                            {"qtde", QStringLiteral("Quantidade"), true},
                            {"UndRelacao", QStringLiteral("Und relacionada"), true},
                            {"precovenda", NomePrecoVenda, true},
                            {"precopromocao", NomePrecoPromocao, a.Promocao},
                            {"precorevenda", NomePrecoRevenda, a.Revenda},
                            {"precopromocaorevenda", NomePrecoPromocaoRevenda, a.PromocaoRevenda}};
  TDBGridColumns& cols = DbgEstoqueUnidade->Columns();
  cols.Clear();
  for (const Coluna& c : colunas) {
    if (!c.visivel) continue;
    TColumn* coluna = cols.Add();
    coluna->SetFieldName(QString::fromLatin1(c.campo));
    coluna->Title.Caption = c.titulo;
    coluna->SetWidth(QByteArray(c.campo).startsWith("preco") ? 100 : 110);
    if (TField* f = EstoqueUnidade.FindField(QString::fromLatin1(c.campo)))
      if (QByteArray(c.campo).startsWith("preco")) f->SetDisplayFormat(QStringLiteral("#,##0.00"));
  }
  DbgEstoqueUnidade->SetDataSource(&DsEstoqueUnidade);
  FormataTituloGrade(DbgEstoqueUnidade, clWhite, clMaroon, -1);
  DbgEstoqueUnidade->setFocus();
  ShowModal();
}

void TEstoqueUnidadeRelacionada::escolhe() {
  if (!EstoqueUnidade.Active() || EstoqueUnidade.IsEmpty()) return;
  // The selected column sets the price type: standing on the resale price picks that price. With
  // no selected field, the type Executar received stays.
  if (const TField* f = DbgEstoqueUnidade->SelectedField()) tipo_ = TipoDaColuna(f->FieldName(), tipo_);
  LinhaUnidadeRelacionada l;
  auto txt = [this](const char* c) { return EstoqueUnidade.FieldByName(QString::fromLatin1(c))->AsString(); };
  auto num = [this](const char* c) { return EstoqueUnidade.FieldByName(QString::fromLatin1(c))->AsFloat(); };
  l.Descricao = txt("descricao");
  l.IdEstoque = txt("id_estoque");
  l.Unidade = txt("unidade");
  l.Qtde = num("qtde");
  l.PrecoVenda = num("precovenda");
  l.PrecoPromocao = num("precopromocao");
  l.PrecoRevenda = num("precorevenda");
  l.PrecoPromocaoRevenda = num("precopromocaorevenda");
  // Resultado must be filled before the modal result ends ShowModal, since the caller reads it
  // right after.
  Resultado = EscolheLinhaUnidade(l, tipo_);
  SetModalResult(mrOk);
}

// Enter picks the current row and Escape leaves with an empty result. Clearing Key marks it as
// handled, so that the grid does not act on it too.
void TEstoqueUnidadeRelacionada::FormKeyDown(QObject*, int& Key, TShiftState) {
  if (Key == VK_RETURN) {
    Key = 0;
    escolhe();
  } else if (Key == VK_ESCAPE) {
    Key = 0;
    Resultado = ResultadoUnidadeRelacionada();
    SetModalResult(mrCancel);
  }
}

void TEstoqueUnidadeRelacionada::BtSaidaClick(QObject*) {
  EstoqueUnidade.Close();
  SetModalResult(mrCancel);
}

void InstalaEscolhaUnidadeRelacionada() {
  DefineEscolheUnidadeRelacionada(
      [](const QString& Recno, const QString& Codigo, const QString& Coluna, const QString& Empresa) {
        TEstoqueUnidadeRelacionada janela;
        janela.Executar(Recno, Codigo, Coluna, Empresa);
        // r refers to a member of the local window, so its values are copied into the returned
        // structure before the window is destroyed.
        const ResultadoUnidadeRelacionada& r = janela.Resultado;
        return EscolhaUnidadeRelacionada{r.Unidade, r.Qtde, r.Preco, r.IdEstoque, r.Descricao};
      });
}
