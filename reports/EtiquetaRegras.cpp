/*
 * Turns a batch of products into the rows of the label table that the label reports print, and
 * reads and writes the settings that steer this. A batch row becomes an Etiqueta,
 * DistribuiEtiquetas repeats it by its quantity over the slots of the print rows, and GravaLinhas
 * replaces the label table with the result; PreparaTabela runs that chain. The layout, resolved
 * from its name by LayoutDoNome, decides how many slots a row has and where it closes. Product
 * lookups and ExpandeSeriais serve the batch, so their changes must be in it before PreparaTabela
 * reads it. The settings screen functions share one column list, CamposTelaConfig.
 */
#include "reports/EtiquetaRegras.h"

#include <algorithm>

#include <QRandomGenerator>
#include <QSet>
#include <cmath>

#include "common/core/TextoComoBanco.h"

#include "db/UntFuncoesSql_Lancamento.h"
#include "platform/KvBancoQuery.h"
#include "platform/KvCor.h"
#include "products/EstEtiquetaRegras.h"
#include "stock/UntFuncoesEstoque.h"

namespace etiqueta {

namespace {

// Pairs the layout name kept as text with its enum value. LayoutDoNome searches this table and
// NomesDosLayouts lists it in this order, so a layout added here is both recognised and offered; a
// changed spelling stops names already stored from matching.
struct NomeLayoutEtq {
  const char16_t* nome;
  Layout layout;
};
constexpr NomeLayoutEtq nomesLayoutEtq[] = {
    {u"JetForm - 2 colunas", Layout::JetForm2Colunas},
    {u"JetForm - 3 Linhas", Layout::JetForm3Linhas},
    {u"JetForm - 3 Linhas II", Layout::JetForm3LinhasII},
    {u"JetForm - 2 Linhas", Layout::JetForm2Linhas},
    {u"JetForm - 3 Linhas Grade", Layout::JetForm3LinhasGrade},
    {u"JetForm - 3 BARRAS Grade", Layout::JetForm3BarrasGrade},
    {u"Genérica", Layout::Generica},
    {u"Vários Preços", Layout::VariosPrecos},
};

// A whole number of a setting's text; anything else counts as 0.
int inteiroEtq(const QString& t) {
  // toInt takes the whole text or fails, so "12,5" and "12.5" both give 0 instead of being cut to
  // 12.
  bool ok = false;
  const int v = t.trimmed().toInt(&ok);
  return ok ? v : 0;
}
// Takes a comma or a point as the decimal mark: "12,5" gives 12.5. Every comma becomes a point, so
// a text with a thousands mark such as "1.234,5" turns into "1.234.5", fails to parse and counts
// as 0.
double decimalEtq(const QString& t) {
  bool ok = false;
  const double v = QString(t.trimmed()).replace(QLatin1Char(','), QLatin1Char('.')).toDouble(&ok);
  return ok ? v : 0;
}

// Slot index from 0 to a column letter: 0 gives A and 6 gives G, the last one GravaLinhas asks
// for.
QString letraEtq(int n) { return QString(QChar(u'A' + n)); }

}  // namespace

// A blank name means the generic label, and a name outside the table means a template layout whose
// form FormularioDoLayout looks up by title. The match is exact in case and accents, after
// trimming, so "genérica" would be taken for a template.
Layout LayoutDoNome(const QString& Nome) {
  const QString n = Nome.trimmed();
  if (n.isEmpty()) return Layout::Generica;
  for (const auto& e : nomesLayoutEtq)
    if (n == QStringView(e.nome)) return e.layout;
  return Layout::Formulario;
}

// Built from the table on the first call and kept for the life of the program, so callers may hold
// on to the reference.
const std::vector<QString>& NomesDosLayouts() {
  static const std::vector<QString> nomes = [] {
    std::vector<QString> v;
    for (const auto& e : nomesLayoutEtq) v.push_back(QString::fromUtf16(e.nome));
    return v;
  }();
  return nomes;
}

// How many slots of a row the layout prints, which caps the labels DistribuiEtiquetas puts in it.
// The result must stay at 7 or below, because GravaLinhas writes seven slots and no more.
int SlotsDoLayout(Layout L) {
  switch (L) {
    case Layout::JetForm2Linhas:
    case Layout::JetForm3LinhasGrade:
    case Layout::JetForm3BarrasGrade:
    case Layout::JetForm2Colunas:  // two columns on the stock
      return 2;
    case Layout::JetForm3Linhas:
    case Layout::JetForm3LinhasII:
      return 4;
    case Layout::VariosPrecos:  // the price label prints six columns
      return 6;
    default:
      return 7;
  }
}

// The columns CarregaConfig reads. It fetches them by name, so their order is free, but a column
// dropped here would read as blank there without an error.
QString CamposConfig() {
  return QStringLiteral(
      "ImpressoraBarra,TopoBarra,ImprimeNomeBarra,LeftBarra,AlturaRodape,DistanciaLinhas,AlturaEtiqueta,"
      "ComprimentoBarra,AlturaBarra,AlturaPapelBarra,imprimePreco,imprimeprecoacima,imprimeprecoabaixo,QtdeColunas,"
      "DistanciaBarras,ImprimePrecoDireitaBarra,etqfontepreco,etqfonte,tipoeancodbarra");
}

// A query that fails returns the Config defaults untouched. An empty table is different: every
// setting reads as blank, so the numbers become 0, prices are off, and the font sizes alone keep
// their defaults.
Config CarregaConfig(TZConnection* Conexao, const QString& Tabela) {
  Config c;
  TZQuery q(Conexao);
  if (!AbreConsultaParametros(&q, Conexao,
                              QStringLiteral("select ") + CamposConfig() + QStringLiteral(" from ") + Tabela +
                                  QStringLiteral(" limit 0,1"),
                              {}))
    return c;
  // Makes no difference between a missing row, a missing column and a null: each gives an empty
  // text.
  auto s = [&q](const char* campo) {
    if (q.IsEmpty()) return QString();
    TField* f = q.FindField(QString::fromLatin1(campo));
    return f && !f->IsNull() ? f->AsString().trimmed() : QString();
  };
  c.ImpressoraBarra = s("ImpressoraBarra");
  c.TopoBarra = inteiroEtq(s("TopoBarra"));
  c.ImprimeNomeBarra = s("ImprimeNomeBarra");
  c.LeftBarra = inteiroEtq(s("LeftBarra"));
  c.AlturaRodape = inteiroEtq(s("AlturaRodape"));
  c.DistanciaLinhas = inteiroEtq(s("DistanciaLinhas"));
  c.AlturaEtiqueta = inteiroEtq(s("AlturaEtiqueta"));
  c.ComprimentoBarra = inteiroEtq(s("ComprimentoBarra"));
  c.AlturaBarra = inteiroEtq(s("AlturaBarra"));
  c.AlturaPapelBarra = decimalEtq(s("AlturaPapelBarra"));
  // The three flags treat a blank differently. Prices print only on an explicit T, so a blank
  // leaves SemPreco true, while the price above and the price below stay on unless the setting is
  // an explicit F. CamposTelaConfig marks the same two columns as on by default, and both places
  // must agree.
  c.SemPreco = s("imprimePreco") != u"T";
  c.PrecoAcima = s("imprimeprecoacima") != u"F";
  c.PrecoAbaixo = s("imprimeprecoabaixo") != u"F";
  c.QtdeColunas = inteiroEtq(s("QtdeColunas"));
  c.DistanciaBarras = inteiroEtq(s("DistanciaBarras"));
  c.ImprimePrecoDireitaBarra = s("ImprimePrecoDireitaBarra");
  // A blank font size keeps the default held by Config; without this test inteiroEtq would turn
  // the blank into size 0.
  if (!s("etqfontepreco").isEmpty()) c.FontPreco = inteiroEtq(s("etqfontepreco"));
  if (!s("etqfonte").isEmpty()) c.FontSize = inteiroEtq(s("etqfonte"));
  c.TipoEanCodBarra = s("tipoeancodbarra");
  return c;
}

// Blank or unreadable text counts as 0 and so comes out as 4, the smallest size given back.
int TamanhoFonteDigitado(const QString& Texto) { return std::max(4, inteiroEtq(Texto)); }

// True when no slot holds a label. DistribuiEtiquetas uses it to avoid a blank row at the end.
bool LinhaEtiquetas::Vazia() const {
  for (const auto& s : Slot)
    if (s) return false;
  return true;
}

// Labels to print for a quantity: only whole numbers from 1 to 1000000 count, so 3 gives 3 while
// 2.5, 0, a negative or a NaN gives none. The range test comes before the cast because converting
// a double that does not fit an int is undefined.
int EtiquetasDaQuantidade(double Qtde) {
  if (!std::isfinite(Qtde) || Qtde != std::floor(Qtde) || Qtde < 1 || Qtde > 1e6) return 0;
  return static_cast<int>(Qtde);
}

// Repeats each item by its quantity and fills the rows from left to right. A column count of 0 or
// less is taken as 1, so a blank setting prints one label per row. An item whose quantity gives no
// labels leaves no gap.
std::vector<LinhaEtiquetas> DistribuiEtiquetas(Layout L, int QtdeColunas, const std::vector<ItemLote>& Lote) {
  const int q = std::max(1, QtdeColunas);
  const int vagas = SlotsDoLayout(L);
  std::vector<LinhaEtiquetas> linhas;
  LinhaEtiquetas emMao;
  int p = 1;
  // Stores the row in hand and starts a new one at slot 1. With Fim set, an empty row is dropped,
  // so a batch that ends exactly on a full row gets no blank row after it.
  auto escreve = [&](bool Fim) {
    if (!Fim || !emMao.Vazia()) linhas.push_back(emMao);
    emMao = LinhaEtiquetas{};
    p = 1;
  };
  // The position p runs on from one item to the next, so items share rows: on the generic layout
  // with three columns, 2 labels of A and 3 of B give the rows A A B and B B.
  for (const ItemLote& item : Lote) {
    for (int n = EtiquetasDaQuantidade(item.Qtde); n > 0; --n) {
      if (p <= vagas) emMao.Slot[static_cast<size_t>(p - 1)] = item.E;
      bool fecha = false;
      switch (L) {
        case Layout::JetForm3LinhasII:
          // Closes at two labels although the layout has four slots. With one column each row
          // closes at p = 1 and its label keeps the extra texts; with two or more it closes at p =
          // 2 and both labels lose them.
          fecha = p == 2 || p >= q;
          if (p == 2)  // this row carries no extra field 3, group or grid texts
            for (auto& s : emMao.Slot)
              if (s) s->Extra3 = s->Grupo = s->GradeDesc1 = s->GradeDesc2 = QString();
          break;
        case Layout::JetForm3LinhasGrade:
        case Layout::JetForm3BarrasGrade:
          // The grid layouts fill two slots whatever column count is set, so q plays no part here.
          fecha = p >= 2;
          break;
        case Layout::JetForm2Linhas:
          fecha = p >= 2 || p >= q;
          // The column count can only narrow this layout: q = 1 gives one label per row, and 2 or
          // more gives two.
          break;
        default:
          // A line closes at the labels asked for per line or at the layout's last
          // slot, whichever comes first: a label past the slots the layout prints
          // would be lost without a word.
          fecha = p >= std::min(q, vagas);
          break;
      }
      if (fecha)
        escreve(false);
      else
        ++p;
    }
  }
  // Flushes the last, partly filled row; without this call the labels left after the final full
  // row would not be printed.
  escreve(true);
  return linhas;
}

// Builds one label from the batch row the dataset stands on, without moving it. Missing columns
// and nulls become empty text or 0, so a dataset with fewer columns still gives a label.
Etiqueta EtiquetaDaLinha(TDataSet& Linha, const Config& C, const QString& Fantasia) {
  auto s = [&Linha](const char* c) {
    TField* f = Linha.FindField(QString::fromLatin1(c));
    return f && !f->IsNull() ? f->AsString() : QString();
  };
  auto v = [&Linha](const char* c) {
    TField* f = Linha.FindField(QString::fromLatin1(c));
    return f && !f->IsNull() ? f->AsFloat() : 0.0;
  };
  Etiqueta e;
  // With CodigoFabrica set, the supplier's code takes the place of the product code in Cod; Fab
  // receives the supplier's code in either case.
  e.Cod = C.CodigoFabrica ? s("codigofornecedor") : s("codigo");
  e.Descricao = s("descricao");
  e.Precos = {v("precovenda"), v("precounitario"), v("desconto"), v("acrescimo")};
  // On the several-prices layout each of the four prices is divided by its own number of
  // instalments: a price of 120 with 3 in Parcelas prints as 40. A count of 0 or less leaves the
  // price whole, which also avoids dividing by zero.
  if (C.TipoLayout() == Layout::VariosPrecos)
    for (size_t k = 0; k < 4; ++k)
      if (C.Parcelas[k] > 0) e.Precos[k] /= C.Parcelas[k];
  e.Fab = s("codigofornecedor");
  e.Local = s("local");
  e.Fantasia = Fantasia;
  e.Extra1 = s("extra1");
  e.Extra2 = s("extra2");
  e.Extra3 = s("extra3");
  e.Grupo = s("grupo");
  e.GradeDesc1 = s("gradedesc1");
  e.GradeDesc2 = s("gradedesc2");
  e.PrecoPromocao = v("PrecoPromocao");
  e.PrecoRevenda = v("PrecoRevenda");
  e.PrecoPromocaoRevenda = v("PrecoPromocaoRevenda");
  return e;
}

// Columns of the batch table. SqlLote uses this list twice, as the select list and as the set of
// columns it accepts for sorting, so it must stay separated by commas with no spaces.
QString CamposLote() {
  return QStringLiteral(
      "recno,numero,codigo,codigofornecedor,empresa,descricao,qtde,precovenda,precounitario,desconto,acrescimo,"
      "local,fantasia,extra1,extra2,extra3,lote,grupo,GradeDesc1,GradeDesc2,PrecoPromocao,PrecoRevenda,"
      "PrecoPromocaoRevenda");
}

// Replaces the whole content of the label table with the given rows. The delete and the inserts
// run inside one ExecutaLancamento call, and an empty list just leaves the table empty.
void GravaLinhas(TZConnection* Conexao, const QString& Tabela, const std::vector<LinhaEtiquetas>& Linhas) {
  // One statement shape for every row: every column of every slot, named by slot.
  QStringList colunas;
  // Column names mix two schemes: slot 2 is cod2 and preco2 but fantasiaB and extra1B. Slot 7 has
  // no a, b and c prices, slots 5 to 7 have no extra3, group or grid columns, and the promotion
  // and resale prices of slot 1 carry no number. The loop that fills the parameters repeats these
  // same limits, so a change in one must be made in the other.
  for (int n = 1; n <= 7; ++n) {
    const QString i = QString::number(n), l = letraEtq(n - 1);
    colunas << QStringLiteral("cod") + i << QStringLiteral("descricao") + i << QStringLiteral("preco") + i;
    if (n <= 6) colunas << QStringLiteral("preco") + i + u'a' << QStringLiteral("preco") + i + u'b'
                        << QStringLiteral("preco") + i + u'c';
    colunas << QStringLiteral("fab") + i << QStringLiteral("local") + i << QStringLiteral("fantasia") + l
            << QStringLiteral("extra1") + l << QStringLiteral("extra2") + l;
    if (n <= 4) colunas << QStringLiteral("extra3") + l << QStringLiteral("grupo") + l
                        << QStringLiteral("gradedesc1") + l << QStringLiteral("gradedesc2") + l;
    const QString sufixo = n == 1 ? QString() : i;
    colunas << QStringLiteral("PrecoPromocao") + sufixo << QStringLiteral("PrecoRevenda") + sufixo
            << QStringLiteral("PrecoPromocaoRevenda") + sufixo;
  }
  QStringList marcas;
  // Each marker is its column's name, which lets the parameters below be matched by name.
  for (const QString& c : colunas) marcas << u':' + c;
  const QString sql = QStringLiteral("insert into ") + Tabela + QStringLiteral(" (") + colunas.join(u',') +
                      QStringLiteral(") values (") + marcas.join(u',') + u')';
  ExecutaLancamento(
      [&] {
        ExecutaSqlLancamento(QStringLiteral("delete from ") + Tabela, {}, Conexao);
        for (const LinhaEtiquetas& linha : Linhas) {
          ParametrosSql ps;
          for (int n = 1; n <= 7; ++n) {
            // An empty slot still needs a value for each of its markers, because all rows share
            // one statement; a default Etiqueta supplies them.
            const Etiqueta vazia;
            const Etiqueta& e = linha.Slot[static_cast<size_t>(n - 1)] ? *linha.Slot[static_cast<size_t>(n - 1)]
                                                                         : vazia;
            const QString i = QString::number(n), l = letraEtq(n - 1);
            ps << ParametroSql{QStringLiteral("cod") + i, e.Cod} << ParametroSql{QStringLiteral("descricao") + i, e.Descricao}
               << ParametroSql{QStringLiteral("preco") + i, e.Precos[0]};
            if (n <= 6)
              ps << ParametroSql{QStringLiteral("preco") + i + u'a', e.Precos[1]}
                 << ParametroSql{QStringLiteral("preco") + i + u'b', e.Precos[2]}
                 << ParametroSql{QStringLiteral("preco") + i + u'c', e.Precos[3]};
            ps << ParametroSql{QStringLiteral("fab") + i, e.Fab} << ParametroSql{QStringLiteral("local") + i, e.Local}
               << ParametroSql{QStringLiteral("fantasia") + l, e.Fantasia}
               << ParametroSql{QStringLiteral("extra1") + l, e.Extra1}
               << ParametroSql{QStringLiteral("extra2") + l, e.Extra2};
            if (n <= 4)
              ps << ParametroSql{QStringLiteral("extra3") + l, e.Extra3}
                 << ParametroSql{QStringLiteral("grupo") + l, e.Grupo}
                 << ParametroSql{QStringLiteral("gradedesc1") + l, e.GradeDesc1}
                 << ParametroSql{QStringLiteral("gradedesc2") + l, e.GradeDesc2};
            const QString sufixo = n == 1 ? QString() : i;
            ps << ParametroSql{QStringLiteral("PrecoPromocao") + sufixo, e.PrecoPromocao}
               << ParametroSql{QStringLiteral("PrecoRevenda") + sufixo, e.PrecoRevenda}
               << ParametroSql{QStringLiteral("PrecoPromocaoRevenda") + sufixo, e.PrecoPromocaoRevenda};
          }
          ExecutaSqlLancamento(sql, ps, Conexao);
        }
      },
      Conexao);
}

// Rebuilds the label table from the batch in its current order. It walks the dataset, so the
// caller's position is lost and the cursor ends on the first row. With an inactive dataset no
// items are collected and the label table is emptied.
void PreparaTabela(TZConnection* Conexao, const QString& TabelaCodBarra, TDataSet& Lote, const Config& C,
                   const QString& Fantasia) {
  std::vector<ItemLote> itens;
  if (Lote.Active())
    for (Lote.First(); !Lote.Eof(); Lote.Next()) {
      TField* q = Lote.FindField(QStringLiteral("qtde"));
      // A null or missing quantity counts as 0, so that row gives no labels.
      itens.push_back({EtiquetaDaLinha(Lote, C, Fantasia), q && !q->IsNull() ? q->AsFloat() : 0.0});
    }
  GravaLinhas(Conexao, TabelaCodBarra, DistribuiEtiquetas(C.TipoLayout(), C.QtdeColunas, itens));
  if (Lote.Active()) Lote.First();
}

// The focused selection wins over the read-only shade, so a selected read-only cell shows yellow
// rather than silver.
CorCelulaEtiqueta CorDaCelulaEtiqueta(bool SomenteLeitura, bool SelecionadaEFocada) {
  if (SelecionadaEFocada) return {clYellow, clBlack};
  return {SomenteLeitura ? clSilver : clWhite, clBlack};
}

// Finds the form registered under a template layout's title. Gives an empty text for a blank
// title, a failed query or an unknown title; when several rows share the title, the lowest recno
// is used.
QString FormularioDoLayout(TZConnection* Rede, const QString& Titulo) {
  if (Titulo.trimmed().isEmpty()) return {};
  TZQuery q(Rede);
  if (!AbreConsultaParametros(&q, Rede,
                              QStringLiteral("select nomeformulario,tituloformulario from impressaotipo where "
                                             "tituloformulario=:t order by recno limit 1"),
                              {{QStringLiteral("t"), Titulo}}) ||
      q.IsEmpty())
    return {};
  return q.FieldByName(QStringLiteral("nomeformulario"))->AsString().trimmed();
}

// The same settings as CamposConfig except tipoeancodbarra, so a caller of this query must not
// expect the barcode symbology in its result.
QString SqlConfigFormulario(const QString& Tabela) {
  return QStringLiteral(
             "select ImpressoraBarra,TopoBarra,ImprimeNomeBarra,LeftBarra,AlturaRodape,DistanciaLinhas,AlturaEtiqueta,"
             "ComprimentoBarra,AlturaBarra,AlturaPapelBarra,imprimePreco,imprimeprecoacima,imprimeprecoabaixo,"
             "QtdeColunas,DistanciaBarras,ImprimePrecoDireitaBarra,etqfontepreco,etqfonte from ") +
         Tabela + QStringLiteral(" limit 0,1");
}

// Fills the label table with seven sample rows in place of its current content, every slot taken,
// so a layout can be seen without a batch. PreparaTabela has to run again before real labels are
// printed.
void GravaAmostra(TZConnection* Conexao, const QString& TabelaCodBarra) {
  std::vector<LinhaEtiquetas> linhas(7);
  auto* aleatorio = QRandomGenerator::global();
  for (int i = 1; i <= 7; ++i)
    for (auto& slot : linhas[static_cast<size_t>(i - 1)].Slot) {
      Etiqueta e;
      // bounded leaves out its upper limit, so the codes run from 11 to 1000000009, that is, from
      // 2 to 10 digits.
      e.Cod = QString::number(aleatorio->bounded(999999999) + 11);
      e.Fab = QString::number(aleatorio->bounded(999999999) + 11);
      e.Descricao = QStringLiteral("DESCRIÇÃO DO PRODUTO EM DUAS LINHAS");
      // The price grows by row, from 30.45 on the first to 213.15 on the seventh, and is the same
      // across a row. Only the first of the four prices is filled.
      e.Precos[0] = i * 30.45;
      e.Local = QStringLiteral("Local");
      e.Fantasia = QStringLiteral("Nome da Empresa");
      e.Extra1 = QStringLiteral("Extra 1");
      e.Extra2 = QStringLiteral("Extra 2");
      slot = e;
    }
  GravaLinhas(Conexao, TabelaCodBarra, linhas);
}

// Sorts by Ordem only when it equals one of the batch columns, ignoring case, and by numero
// otherwise. The text put into the statement is the list's own spelling rather than the caller's,
// so "QTDE" sorts by qtde, while "qtde desc" matches nothing and falls back to numero.
QString SqlLote(const QString& Tabela, const QString& Ordem) {
  QString ordem = QStringLiteral("numero");
  for (const QString& c : CamposLote().split(u','))
    if (c.compare(Ordem, Qt::CaseInsensitive) == 0) ordem = c;
  return QStringLiteral("select ") + CamposLote() + QStringLiteral(" from ") + Tabela + QStringLiteral(" order by ") +
         ordem;
}

void ApagaLote(TZConnection* Conexao, const QString& Tabela) {
  ExecutaSqlLancamento(QStringLiteral("delete from ") + Tabela, {}, Conexao);
}

// Overwrites the product code in the batch itself, and only in rows that meet the condition from
// etqcad; the others keep their code. ExpandeSeriais finds products by codigo, so after this it
// would search with the supplier's code in the changed rows.
void AplicaCodigoFabrica(TZConnection* Conexao, const QString& Tabela) {
  ExecutaSqlLancamento(QStringLiteral("update ") + Tabela + QStringLiteral(" set codigo=codigofornecedor where ") +
                           etqcad::CondicaoFabricaCabeNoLote(),
                       {}, Conexao);
}

// Null is tested apart because in SQL a comparison of null with '' is not true, and such rows
// would stay.
void ApagaLinhasSemTexto(TZConnection* Conexao, const QString& Tabela) {
  ExecutaSqlLancamento(QStringLiteral("delete from ") + Tabela + QStringLiteral(" where descricao='' or descricao is null"),
                       {}, Conexao);
}

QString RecusaQuantidade(const QString& Apelido, double Qtde) {
  if (std::round(Qtde) < 1) return Apelido + QStringLiteral(", quantidade não pode ser menor ou igual a zero !!!");
  return {};
}

namespace {

// Shared lookup of one company's product by the column named in Onde. That name goes into the
// statement as text, so it must be a fixed column name, as both callers pass; the value and the
// company go as parameters. Achou stays false both when nothing matches and when the query fails.
ProdutoEtiqueta produtoEtq(TZConnection* Rede, const QString& Onde, const QString& Valor, const QString& Empresa) {
  ProdutoEtiqueta p;
  TZQuery q(Rede);
  AbreConsultaParametros(&q, Rede,
                         QStringLiteral("select recno,codigo,descricao,codigofornecedor,precovenda,PrecoPromocao,"
                                        "PrecoRevenda,precoPromocaoRevenda from estoque where ") +
                             Onde + QStringLiteral("=:valor and empresa=:empresa limit 1"),
                         {{QStringLiteral("valor"), Valor}, {QStringLiteral("empresa"), Empresa}});
  if (!q.Active() || q.IsEmpty()) return p;
  p.Achou = true;
  p.Recno = q.FieldByName(QStringLiteral("recno"))->AsString();
  p.Codigo = q.FieldByName(QStringLiteral("codigo"))->AsString();
  p.CodigoFornecedor = q.FieldByName(QStringLiteral("codigofornecedor"))->AsString();
  p.Descricao = q.FieldByName(QStringLiteral("descricao"))->AsString();
  p.PrecoVenda = q.FieldByName(QStringLiteral("precovenda"))->AsFloat();
  p.PrecoPromocao = q.FieldByName(QStringLiteral("PrecoPromocao"))->AsFloat();
  p.PrecoRevenda = q.FieldByName(QStringLiteral("PrecoRevenda"))->AsFloat();
  p.PrecoPromocaoRevenda = q.FieldByName(QStringLiteral("precoPromocaoRevenda"))->AsFloat();
  return p;
}

}  // namespace

ProdutoEtiqueta ProdutoPorCodigo(TZConnection* Rede, const QString& Codigo, const QString& Empresa) {
  return produtoEtq(Rede, QStringLiteral("codigo"), Codigo, Empresa);
}

ProdutoEtiqueta ProdutoPorFabrica(TZConnection* Rede, const QString& CodigoFornecedor, const QString& Empresa) {
  return produtoEtq(Rede, QStringLiteral("codigofornecedor"), CodigoFornecedor, Empresa);
}

// RecnoProduto is the product's recno, as ProdutoEtiqueta carries it, not its code. A failed query
// answers false, the same as having no units.
bool TemUnidadesRelacionadas(TZConnection* Rede, const QString& RecnoProduto) {
  TZQuery q(Rede);
  AbreConsultaParametros(&q, Rede, QStringLiteral("select recno from estoqueunidade where id_estoque=:r limit 1"),
                         {{QStringLiteral("r"), RecnoProduto}});
  return q.Active() && !q.IsEmpty();
}

// Lays a unit's data over a product already loaded in P, which must still hold the product's own
// prices, since they are the base when the unit has none. Returns false and leaves P untouched
// when the unit is not found. A blank unit description keeps the product's, while the supplier's
// code is replaced even by a blank.
bool AplicaUnidade(TZConnection* Rede, const QString& RecnoProduto, const QString& Unidade, ProdutoEtiqueta& P) {
  TZQuery q(Rede);
  AbreConsultaParametros(&q, Rede,
                         QStringLiteral("select descricao,codigofornecedor,qtde,precovenda,PrecoPromocao,PrecoRevenda,"
                                        "precoPromocaoRevenda from estoqueunidade where id_estoque=:r and "
                                        "unidade=:u limit 1"),
                         {{QStringLiteral("r"), RecnoProduto}, {QStringLiteral("u"), Unidade}});
  if (!q.Active() || q.IsEmpty()) return false;
  const QString d = q.FieldByName(QStringLiteral("descricao"))->AsString();
  if (!d.trimmed().isEmpty()) P.Descricao = d;
  P.CodigoFornecedor = q.FieldByName(QStringLiteral("codigofornecedor"))->AsString();
  // Same order as the column names below; the two lists are walked with one index, so a price
  // added to one needs its partner in the other.
  double* const precos[] = {&P.PrecoVenda, &P.PrecoPromocao, &P.PrecoRevenda, &P.PrecoPromocaoRevenda};
  // The unit's sale price decides for all four. When it is above zero the other three are taken
  // from the unit as well, even if they are 0, so prices of unit and product are not mixed.
  if (q.FieldByName(QStringLiteral("precovenda"))->AsFloat() > 0) {
    const char* const colunas[] = {"precovenda", "PrecoPromocao", "PrecoRevenda", "precoPromocaoRevenda"};
    for (int i = 0; i < 4; ++i) *precos[i] = q.FieldByName(QLatin1String(colunas[i]))->AsFloat();
  } else {
    // A unit without a price of its own sells the product's units it holds at
    // the product's prices, as the till charges it: its label shows those.
    const double relacao = q.FieldByName(QStringLiteral("qtde"))->AsFloat();
    for (double* p : precos) *p = PrecoDaUnidadeRelacionada(0, *p, relacao);
  }
  return true;
}

QString NaoEncontradoTexto(const QString& Apelido, bool Fabrica) {
  return Apelido + (Fabrica ? QStringLiteral(" código fornecedor não encontrado !!!")
                            : QStringLiteral(" código não encontrado !!!"));
}

QString ApagarTudoTexto(const QString& Apelido) {
  return Apelido + QStringLiteral(", deseja realmente apagar todos os registros de geração de etiquetas ?");
}

// Replaces each batch row whose document has serials for its product with one row per serial,
// quantity 1. Rows already marked 'Serie' are left out of the query, so a second call does not
// expand them again. Returns how many serial rows were inserted.
int ExpandeSeriais(TZConnection* Rede, TZConnection* Tmp, const QString& Tabela) {
  TZQuery lote(Tmp);
  AbreConsultaParametros(&lote, Tmp,
                         QStringLiteral("select recno,empresa,numero,codigo from ") + Tabela +
                             QStringLiteral(" where coalesce(lote,'')<>'Serie' order by numero,recno"),
                         {});
  struct LinhaSerie {
    QString recno, empresa, numero, codigo;
  };
  // The rows are copied to memory first because the loop below inserts into and deletes from the
  // same table the query reads.
  std::vector<LinhaSerie> linhas;
  if (lote.Active())
    for (lote.First(); !lote.Eof(); lote.Next())
      linhas.push_back({lote.FieldByName(QStringLiteral("recno"))->AsString(),
                        lote.FieldByName(QStringLiteral("empresa"))->AsString(),
                        lote.FieldByName(QStringLiteral("numero"))->AsString(),
                        lote.FieldByName(QStringLiteral("codigo"))->AsString()});
  int escritas = 0;
  TZQuery series(Rede);
  // The serials of a document's product, each labelled once: a document that
  // brings the product in two lines (2 and 3 units, five serials) gives one
  // batch row a line, and both rows read the same five serials. The first row
  // takes them; a later row of the product is replaced by them too.
  QSet<QString> expandidos;
  for (const LinhaSerie& l : linhas) {
    // A row with no document number, with an unknown product or without serials is passed over and
    // stays in the batch as an ordinary label with its own quantity.
    if (l.numero.isEmpty()) continue;
    const ProdutoEtiqueta p = ProdutoPorCodigo(Rede, l.codigo, l.empresa);
    if (!p.Achou) continue;
    // Only the serials of the row's own product.
    AbreConsultaParametros(&series, Rede,
                           QStringLiteral("select numero,codigobarra from seriecp where empresa=:e and numero=:n and "
                                          "codigo=:c order by codigobarra"),
                           {{QStringLiteral("e"), l.empresa}, {QStringLiteral("n"), l.numero},
                            {QStringLiteral("c"), l.codigo}});
    if (!series.Active() || series.IsEmpty()) continue;
    // The separator keeps the three parts apart: without it, number 1 with code 23 and number 12
    // with code 3 would give the same key.
    const QString chave = ChaveComoBanco(l.empresa) + u'\x1f' + ChaveComoBanco(l.numero) + u'\x1f' +
                          ChaveComoBanco(l.codigo);
    const bool jaRotulados = expandidos.contains(chave);
    expandidos.insert(chave);
    ExecutaLancamento(
        [&] {
          // For a product already labelled the loop body does not run, but the delete after it
          // does, so the repeated row goes away without adding its serials twice.
          for (series.First(); !jaRotulados && !series.Eof(); series.Next()) {
            // The code column takes the first 11 characters of the serial and the supplier's code
            // column takes it whole, so the full serial must be read from codigofornecedor.
            const QString serie = series.FieldByName(QStringLiteral("codigobarra"))->AsString();
            ExecutaSqlLancamento(
                QStringLiteral("insert into ") + Tabela +
                    QStringLiteral(" (empresa,numero,codigo,codigofornecedor,descricao,precovenda,lote,qtde,"
                                   "PrecoPromocao,PrecoRevenda,PrecoPromocaoRevenda) values (:e,:n,:c,:f,:d,:p,"
                                   "'Serie',1,:pp,:pr,:ppr)"),
                {{QStringLiteral("e"), l.empresa},
                 {QStringLiteral("n"), series.FieldByName(QStringLiteral("numero"))->AsString()},
                 {QStringLiteral("c"), serie.left(11)},
                 {QStringLiteral("f"), serie},
                 {QStringLiteral("d"), p.Descricao},
                 {QStringLiteral("p"), p.PrecoVenda},
                 {QStringLiteral("pp"), p.PrecoPromocao},
                 {QStringLiteral("pr"), p.PrecoRevenda},
                 {QStringLiteral("ppr"), p.PrecoPromocaoRevenda}},
                Tmp);
            ++escritas;
          }
          // Runs in the same ExecutaLancamento call as the inserts, so that the original row and
          // its serial rows are swapped as one step.
          ExecutaSqlLancamento(QStringLiteral("delete from ") + Tabela + QStringLiteral(" where recno=:r"),
                               {{QStringLiteral("r"), l.recno}}, Tmp);
        },
        Tmp);
  }
  return escritas;
}

// One entry per setting on the screen, tying the table column to its control. Reading, checking
// and saving all walk this list, and the column spelling here is the key of their maps, so a map
// filled by hand must use "ImprimePreco" and not "imprimePreco". The fifth value, given for the
// prices above and below, marks a box that is on by default.
const std::vector<CampoTelaConfig>& CamposTelaConfig() {
  static const std::vector<CampoTelaConfig> c{
      {"ImpressoraBarra", "CbTermica", false, false},       {"QtdeColunas", "DbQtde", false, true},
      {"AlturaBarra", "DbAlturaBarra", false, true},         {"ComprimentoBarra", "DbComprimentoBarra", false, true},
      {"DistanciaBarras", "DbDistanciaBarra", false, true},  {"AlturaPapelBarra", "DbAlturaPagina", false, true},
      {"TopoBarra", "DbTopo", false, true},                  {"LeftBarra", "DbMargem", false, true},
      {"AlturaEtiqueta", "DbAlturaEtiqueta", false, true},   {"DistanciaLinhas", "DbDistancia", false, true},
      {"AlturaRodape", "DbMargemInferior", false, true},     {"ImprimePreco", "CkPreco", true, false},
      {"ImprimeNomeBarra", "CkNomeBarra", true, false},      {"ImprimePrecoDireitaBarra", "CkPrecoLado", true, false},
      {"ImprimePrecoAcima", "CkPrecoAcima", true, false, true},
      {"ImprimePrecoAbaixo", "CkPrecoAbaixo", true, false, true},
      {"etqfontepreco", "DBEdit14", false, true},            {"etqfonte", "DBEdit15", false, true},
      {"tipoeancodbarra", "CbTipoEANcodbarra", false, false}};
  return c;
}

// A blank or unexpected value follows the box's default: on for a box marked ligada, which only F
// turns off, and off for the others, which only T turns on.
bool MarcadaNaTelaConfig(const CampoTelaConfig& Campo, const QString& Valor) {
  const QString v = Valor.trimmed();
  return Campo.ligada ? v != u"F" : v == u"T";
}

// Checks the typed numbers and rewrites each accepted one in Valores as plain text with a decimal
// point. It stops at the first refusal, and entries before it are already rewritten. Call it
// before GravaTelaConfig, which would save an unreadable number as 0. Absent and blank entries are
// passed over.
std::optional<NumeroConfigRecusado> LeNumerosConfig(std::map<QString, QString>& Valores) {
  for (const auto& c : CamposTelaConfig()) {
    if (!c.numero) continue;
    const auto it = Valores.find(QString::fromLatin1(c.coluna));
    if (it == Valores.end() || it->second.trimmed().isEmpty()) continue;
    LimitesNumero limites;
    // Only the paper height takes decimals: 12.5 is rewritten as "12.5000", while the other
    // settings are written with none.
    limites.Casas = it->first == u"AlturaPapelBarra" ? 4 : 0;
    limites.Maximo = 99999;
    const NumeroDigitado n = LeNumeroDigitado(it->second, limites);
    if (!n.Valido) return NumeroConfigRecusado{it->first, n};
    it->second = QString::number(n.Valor, 'f', limites.Casas);
  }
  return std::nullopt;
}

// Gives every column of the screen a key, with an empty text for a null, an empty table or a
// failed query, so the caller need not test for missing keys.
std::map<QString, QString> LeTelaConfig(TZConnection* Conexao, const QString& Tabela) {
  std::map<QString, QString> v;
  QStringList colunas;
  for (const auto& c : CamposTelaConfig()) colunas << QString::fromLatin1(c.coluna);
  TZQuery q(Conexao);
  AbreConsultaParametros(&q, Conexao,
                         QStringLiteral("select ") + colunas.join(u',') + QStringLiteral(" from ") + Tabela +
                             QStringLiteral(" limit 0,1"),
                         {});
  for (const QString& c : colunas) {
    TField* f = q.Active() && !q.IsEmpty() ? q.FindField(c) : nullptr;
    v[c] = f && !f->IsNull() ? f->AsString() : QString();
  }
  return v;
}

// Saves only the settings present in Valores; on an update the absent ones keep their stored
// value. The update has no where clause because the table is used as a single row, which the
// readers fetch with a limit of one.
void GravaTelaConfig(TZConnection* Conexao, const QString& Tabela, const std::map<QString, QString>& Valores) {
  ParametrosSql ps;
  QStringList sets, colunas, marcas;
  for (const auto& c : CamposTelaConfig()) {
    const QString coluna = QString::fromLatin1(c.coluna);
    const auto it = Valores.find(coluna);
    if (it == Valores.end()) continue;
    QVariant v = it->second;
    if (c.numero) {
      const QString t = it->second.trimmed();
      // A blank number is saved as null and not as 0. For the two font sizes this matters:
      // CarregaConfig reads the blank back and keeps its default size.
      v = t.isEmpty() ? QVariant() : QVariant(decimalEtq(t));
    }
    ps << ParametroSql{coluna, v};
    sets << coluna + QStringLiteral("=:") + coluna;
    colunas << coluna;
    marcas << u':' + coluna;
  }
  ExecutaLancamento(
      [&] {
        TZQuery q(Conexao);
        AbreConsultaParametros(&q, Conexao, QStringLiteral("select 1 from ") + Tabela + QStringLiteral(" limit 1"), {});
        // The first save on an empty table has to insert, since an update would match no row and
        // the settings would be lost.
        if (q.Active() && !q.IsEmpty())
          ExecutaSqlLancamento(QStringLiteral("update ") + Tabela + QStringLiteral(" set ") + sets.join(u','), ps,
                               Conexao);
        else
          ExecutaSqlLancamento(QStringLiteral("insert into ") + Tabela + QStringLiteral(" (") + colunas.join(u',') +
                                   QStringLiteral(") values (") + marcas.join(u',') + u')',
                               ps, Conexao);
      },
      Conexao);
}

// Three of the fixed layouts hide the geometry and the marks; any other type keeps the defaults.
VisibilidadeConfig VisibilidadeDoTipo(const QString& Tipo) {
  VisibilidadeConfig v;
  const Layout l = LayoutDoNome(Tipo);
  if (l == Layout::JetForm3Linhas || l == Layout::JetForm3LinhasGrade || l == Layout::JetForm3BarrasGrade)
    v.Geometria = v.Marcas = false;
  // Compares the text and not the layout: a blank type also resolves to the generic layout, but
  // the symbology shows only when the name is written out.
  v.Simbologia = Tipo.trimmed() == u"Genérica";
  return v;
}

// An empty result means there is nothing to warn about. Any value other than the exact text
// bcCode39, a blank included, brings the numbers-only notice.
QString AvisoSimbologia(const QString& Login, const QString& Simbologia) {
  if (Simbologia == u"bcCode39") return {};
  return Login +
         QStringLiteral(", Para este tipo de código de barra o sistema somente aceitará números para formar o código "
                        "de barra!!!");
}

// Choices for the label type: a blank, the built-in layouts, another blank as a divider, then the
// active registered forms. A registered title picked here resolves through LayoutDoNome to the
// template layout, unless it equals a built-in name, which wins. If the query fails, the built-in
// part is still returned.
QStringList ListaDeTipos(TZConnection* Rede) {
  QStringList l{QString()};
  for (const QString& n : NomesDosLayouts()) l << n;
  l << QString();
  TZQuery q(Rede);
  AbreConsultaParametros(&q, Rede,
                         QStringLiteral("select tituloformulario from impressaotipo where modulo=:m and ativo=:a "
                                        "order by modulo,tituloformulario"),
                         {{QStringLiteral("m"), QStringLiteral("etiquetas")}, {QStringLiteral("a"), QStringLiteral("S")}});
  if (q.Active())
    for (q.First(); !q.Eof(); q.Next()) l << q.Fields(0)->AsString();
  return l;
}

}  // namespace etiqueta
