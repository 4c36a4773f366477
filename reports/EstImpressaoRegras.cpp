/*
 * Turns a stock listing type into what is needed to run it: menu captions, the route and template,
 * the SQL texts, titles and messages. It is string work on its arguments, with no database access
 * and no state kept between calls. The register's query has to go through ComCondicaoEmpresa
 * first, and its result then feeds the functions that build the values, image, recno and grid
 * queries. Those keep the text after the first top-level "where" and put their own select list and
 * tables in front. One scanner that skips quotes and parentheses finds the cutting points, so a
 * word inside a literal or subquery does not split the query.
 */
#include "reports/EstImpressaoRegras.h"

#include <array>

namespace estimp {

namespace {

// Removes the "&" marks and outer spaces. If nothing is left, the currency symbol is joined to
// Padrao, which brings its own leading space: "R$" and " Venda" give "R$ Venda".
QString nomeOuPadraoEstImp(const QString& Nome, const QString& Simbolo, const char* Padrao) {
  QString n = Nome;
  n.remove(QLatin1Char('&'));
  n = n.trimmed();
  return n.isEmpty() ? Simbolo + QString::fromUtf8(Padrao) : n;
}

// The captions as the list shows them; a name stands as " X " between quotes.
constexpr std::array<const char*, 45> LegendasEstImp = {
    "Tipo 01 ( Listagem Analítica com os Principais Campos do Estoque )",
    "Tipo 02 ( Código + Cód Fab + Descrição + Und + \" CU \" + \" V \" + \" R \" + Margem % )",
    "Tipo 03 ( Código + Cód Fab + Descrição + Und + Saldo + Peso x Qtde + Peso )",
    "Tipo 04 ( Grupo + Código + Cód Fab + Descrição + Espaço para Colocar saldo da Contagem )",
    "Tipo 05 ( Código + Cód Fab + Descrição + Und + Saldo + Estoque Mínimo + \" V \" + \" P \" )",
    "Tipo 06 ( Código + Cód Fab + Descrição + Und + Saldo + \" CU \" + Custo Médio + Custo Médio x Saldo )",
    "Tipo 07 ( Código + Cód Fab + Descrição + \" E1 \" + Und + Grupo + \" V \" )",
    "Tipo 08 ( Código + Cód Fab + Descrição + \" P \" + \" V \" + Saldo + \" E1 \" + \" E2 \" + \" E3 \" )",
    "Tipo 09 ( Código + Cód Fab + Descrição + \" E1 \" + \" E2 \" + \" E3 \" + Localização + Und + Saldo + \" V \" )",
    "Tipo 10 ( Código + Cód Fab + Descrição + Und + Saldo + Estoque Mínimo + \" R \" + \" PR \" )",
    "Tipo 11 [Quebra por Grupo] ( Código + Descrição + Saldo + \" V \" + \" CM \" + \" CU \" + Inventário )",
    "Tipo 12 [Quebra por Sub Grupo] ( Código + Descrição + Saldo + \" V \" + \" CM \" + \" CU \" + Inventário )",
    "Tipo 13 ( Código + Cód Fab + Descrição + Und + \" V \" + \" P \" + \" R \" + \" PR \" )",
    "Tipo 14 ( Código + Cód Fab + Descrição + Grupo + Sub Grupo + \" E1 \" + \" V \" )",
    "Tipo 15 ( Código + Cód Fab + Descrição + Sub Grupo + \" E1 \" + \" V \" )",
    "Tipo 16 ( Código + Cód Fab + Descrição + Grupo + Sub Grupo + \" E1 \" + \" P \" )",
    "Tipo 17 ( Código + Cód Fab + Descrição + Sub Grupo + \" E1 \" + \" P \" )",
    "Tipo 18 ( Código + Cód Fab + Descrição + Grupo + Sub Grupo + \" E1 \" + \" R \" )",
    "Tipo 19 ( Código + Cód Fab + Descrição + Sub Grupo + \" E1 \" + \" R \" )",
    "Tipo 20 ( Código + Cód Fab + Descrição + Grupo + Sub Grupo + \" E1 \" + \" PR \" )",
    "Tipo 21 ( Código + Cód Fab + Descrição + Sub Grupo + \" E1 \" + \" PR \" )",
    "Tipo 22 [Quebra por Fornecedor] ( Código + Descrição + Saldo + Unidade + \" CU \" + \" V \" )",
    "Tipo 23 [Quebra de Página por Grupo] ( Código + Descrição + \" V \" )",
    "Tipo 24 [por Grupo] ( Código + Descrição + \" V \" )",
    "Tipo 25 ( Código + Descrição + % Icms + Cód Fisc na Imp Fiscal +\" V \" )",
    "Tipo 26 ( Código + Cód Fab + Descrição + Und + Saldo )",
    "Tipo 27 ( Código + Descrição + \" V \" + \" R \" + \" CU \" + \" CM \" )",
    "Tipo 28 ( Listagem Para Contagem de Estoque Mensal )",
    "Tipo 29 ( Código + Descrição + % Icms + Código Tributário + Classificação Fiscal + NCM )",
    "Tipo 30 [por Grupo] ( Código + Descrição + Und \" CU \"  \" V \" \" P \" % Icms + Cod Fiscal )",
    "Tipo 31 (Código + Descrição + Preço Compra + Seriais Disponiveis)",
    "Tipo 32 ( Código + Cód Fab + Descrição + Und + Saldo + \" CP \" + \" CU \" + \" V \" )",
    "Tipo 33 [Quebra por Sub Grupo] ( Código + Descrição + Saldo + \" V \" + \" CM \" + \" CU \" + \" CU \" * Saldo )",
    "Tipo 34 ( Código + Descrição + Fornecedor + \" E1 \" + Unidade + \" V \" )",
    "Tipo 35 ( Código + Descrição + \" E1 \" + \" E2 \" + \" E3 \" + Saldo + \" V \" )",
    "Tipo 36 ( Código + Descrição + Fornecedor + \" E1 \" + Unidade + Saldo + \" CU \" + \" V \" )",
    "Tipo 37 [Quebra por Sub Grupo] ( Código + Descrição + Peso + \" CU \" + \" R \" + \" V \" +  Saldo )",
    "Tipo 38 ( Código + Cód Fab + Descrição + Saldo + Estoque Mínimo + \" CP \" \" E1 \" )",
    "Tipo 39 ( Código + Cód Fab + Descrição + Und + Saldo + \" CP \" + \" CU \" + \" V \" % Lucro )",
    "Tipo 40 (Código + Descrição + \" CP \" + Saldo)",
    "Tipo 41 ( Código + Cód Fab + Descrição + Und + Saldo + \" V \" + Imagem Produto)",
    "Tipo 42 ( Código + Cód Fab + Descrição + Und + \" V \" + % Icms)",
    "Tipo 43 [Quebra por Unidade] ( Código + Descrição + Saldo + \" V \" + \" CM \" + \" CU \" + Inventário )",
    "Tipo 44 ( Listagem de Saldo para Grade de Produtos)",
    "Tipo 45 [Quebra por Grupo x Menor Preço] ( Código + Descrição + Saldo + \" \"Meno Preço\" \" + \" CM \" + \" CU \" "
    "+ Inventário )",
};

// Where quoted text, backquoted names and parentheses leave SQL words at the top.
// Returns the position of the first top-level word (any case, whole word) at or
// after De, or -1.
qsizetype palavraForaDeTextoEstImp(const QString& Sql, const QString& Palavra, qsizetype De = 0) {
  // A null aspa means the scan is outside quoted text. Otherwise it holds the character that
  // opened the text, and a different quote character inside does not close it, as the apostrophe
  // in "d'agua".
  QChar aspa;
  int nivel = 0;
  const qsizetype n = Sql.size();
  // The scan starts at 0 even when De is greater, because the quote and nesting state at De
  // depends on the text before it.
  for (qsizetype i = 0; i < n; ++i) {
    const QChar c = Sql.at(i);
    if (!aspa.isNull()) {
      // A backslash escapes the next character inside ' and " texts, so \' does not end the
      // literal. Between backquotes it is an ordinary character.
      if (c == QLatin1Char('\\') && aspa != QLatin1Char('`')) {
        ++i;
      } else if (c == aspa) {
        if (i + 1 < n && Sql.at(i + 1) == aspa) ++i;  // doubled quote
        else aspa = QChar();
      }
      // Parentheses inside quoted text must not reach the nesting count below, or one "(" in a
      // literal would hide the rest of the query.
      continue;
    }
    if (c == QLatin1Char('\'') || c == QLatin1Char('"') || c == QLatin1Char('`')) {
      aspa = c;
      continue;
    }
    if (c == QLatin1Char('(')) ++nivel;
    else if (c == QLatin1Char(')')) --nivel;
    // The level is updated before this test, so in "id in (select x from y where z)" the inner
    // "where" sits at level 1 and is passed over.
    if (nivel != 0 || i < De) continue;
    if (Sql.mid(i, Palavra.size()).compare(Palavra, Qt::CaseInsensitive) != 0) continue;
    const auto letra = [](QChar x) { return x.isLetterOrNumber() || x == QLatin1Char('_'); };
    // Both neighbours are checked so that "order" is not found in "reorder" or "order_id". The
    // start and the end of the text count as word limits.
    if (i > 0 && letra(Sql.at(i - 1))) continue;
    const qsizetype fim = i + Palavra.size();
    if (fim < n && letra(Sql.at(fim))) continue;
    return i;
  }
  return -1;
}

// The start of the query's closing clauses (order by, else limit), or its end.
qsizetype inicioFechoEstImp(const QString& Sql) {
  // "order" is tried first because "limit" follows it in a select: cutting "... order by nome
  // limit 10" at "limit" would leave the ordering inside the condition.
  qsizetype p = palavraForaDeTextoEstImp(Sql, QStringLiteral("order"));
  if (p < 0) p = palavraForaDeTextoEstImp(Sql, QStringLiteral("limit"));
  return p < 0 ? Sql.size() : p;
}

}  // namespace

// The four sale prices take a configured name or a default, while purchase, cost and average cost
// are built from the symbol alone. The three extras are copied as they are, so an empty extra name
// stays empty.
NomesColunas NomesDasColunas(const NomesPrecoConfig& c) {
  NomesColunas n;
  n.V = nomeOuPadraoEstImp(c.NomePrecoVenda, c.Simbolo, " Venda");
  n.P = nomeOuPadraoEstImp(c.NomePrecoPromocao, c.Simbolo, " Promoção");
  n.R = nomeOuPadraoEstImp(c.NomePrecoRevenda, c.Simbolo, " Revenda");
  n.PR = nomeOuPadraoEstImp(c.NomePrecoPromocaoRevenda, c.Simbolo, " Prom Revenda");
  n.CP = c.Simbolo + QStringLiteral(" Compra");
  n.CU = c.Simbolo + QStringLiteral(" Custo");
  n.CM = c.Simbolo + QStringLiteral(" Custo Médio");
  n.E1 = c.NomeExtra1;
  n.E2 = c.NomeExtra2;
  n.E3 = c.NomeExtra3;
  return n;
}

// Starts from NomesDasColunas so that the other captions and the defaults are already in place,
// then puts back the four configured names untouched. "&Venda" stays "&Venda" here, where
// NomesDasColunas gives "Venda".
NomesColunas NomesArmazenados(const NomesPrecoConfig& c) {
  NomesColunas n = NomesDasColunas(c);
  const auto armazenado = [](const QString& Nome, const QString& Padrao) {
    // Blankness is judged on the trimmed text, but the name is returned untrimmed.
    return Nome.trimmed().isEmpty() ? Padrao : Nome;
  };
  n.V = armazenado(c.NomePrecoVenda, n.V);
  n.P = armazenado(c.NomePrecoPromocao, n.P);
  n.R = armazenado(c.NomePrecoRevenda, n.R);
  n.PR = armazenado(c.NomePrecoPromocaoRevenda, n.PR);
  return n;
}

// The list follows the order of LegendasEstImp, so index i holds type i + 1. A new caption must
// keep both that order and the "Tipo NN" start that TipoDaLegenda reads.
QStringList LegendasTipos(const NomesColunas& n) {
  // Each token includes its quotes and inner spaces, so none is the beginning of another (" P "
  // and " PR " differ before the closing quote) and the order of this table does not matter. The
  // pointers refer to n and are used only during this call.
  const std::pair<const char*, const QString*> nomes[] = {
      {"\" CU \"", &n.CU}, {"\" CM \"", &n.CM}, {"\" CP \"", &n.CP}, {"\" PR \"", &n.PR}, {"\" V \"", &n.V},
      {"\" P \"", &n.P},   {"\" R \"", &n.R},   {"\" E1 \"", &n.E1}, {"\" E2 \"", &n.E2}, {"\" E3 \"", &n.E3}};
  QStringList l;
  l.reserve(int(LegendasEstImp.size()));
  for (const char* modelo : LegendasEstImp) {
    QString t = QString::fromUtf8(modelo);
    // The text of type 45 has doubled quotes around a fixed name that is not a token. They are
    // taken off here, or the caption would show them.
    t.replace(QStringLiteral("\" \"Meno Preço\" \""), QStringLiteral("Meno Preço"));
    // One pass over the text, so that a name holding a token is not read again.
    QString saida;
    // A match moves i past the whole token and anything else moves it by one character, so the
    // loop ends. Inserted names go to saida, which is not scanned.
    for (qsizetype i = 0; i < t.size();) {
      bool achou = false;
      for (const auto& [token, valor] : nomes) {
        const QString tk = QString::fromLatin1(token);
        if (t.mid(i, tk.size()) == tk) {
          saida += *valor;
          i += tk.size();
          achou = true;
          break;
        }
      }
      if (!achou) saida += t.at(i++);
    }
    l << saida;
  }
  return l;
}

// Inverse of LegendasTipos that relies on the fixed head: "Tipo 07 ( ..." is cut to "Tipo 07", and
// the two characters from position 5 give 7. Another head, a non-number or a value outside 1 to 45
// gives 0.
int TipoDaLegenda(const QString& Legenda) {
  const QString cab = Legenda.left(7);
  if (!cab.startsWith(QStringLiteral("Tipo "))) return 0;
  bool ok = false;
  const int t = cab.mid(5, 2).toInt(&ok);
  return ok && t >= 1 && t <= 45 ? t : 0;
}

// Maps the type to its route, template, title and extra value query. The two generic routes, types
// 1 and 30, carry an empty template name. Types 13 to 21 share a name pattern in the default
// branch, and any other number, such as the 0 from TipoDaLegenda, gets a default Roteiro.
Roteiro RoteiroDoTipo(int Tipo) {
  // Direct templates choose their title, and without a third argument they ask for no value query,
  // for which ConsultaValores returns an empty text.
  const auto d = [](const char* m, Titulo t, Valores v = Valores::Nenhum) {
    return Roteiro{Caminho::Direto, QString::fromLatin1(m), t, v};
  };
  // Templates that run on the work tables take the shop title and no value query.
  const auto w = [](const char* m) { return Roteiro{Caminho::TabelasTrabalho, QString::fromLatin1(m), Titulo::Loja}; };
  switch (Tipo) {
    case 1: return Roteiro{Caminho::GenericoAnalitico, {}, Titulo::Loja};
    case 2: return d("margemdelucroporproduto02-22052017.fr3", Titulo::Empresa);
    case 3: return d("listagempesoxsaldo03-22052017.fr3", Titulo::Empresa);
    case 4: return d("listagemcontagem04-22052017.fr3", Titulo::Empresa);
    case 5: return d("listagemsinteticadeestoque05-30042019.fr3", Titulo::Empresa);
    case 6: return d("listagemdeprodutosporprecodecusto06-22052017.fr3", Titulo::Empresa);
    case 7: return d("tabeladepreco07-22052017.fr3", Titulo::Empresa);
    case 8: return d("tabeladeprecocompromocao08-22052017.fr3", Titulo::Empresa);
    case 9: return d("tabeladepreco09-22052017.fr3", Titulo::Empresa);
    case 10: return d("tabeladeprecoderevenda10-22052017.fr3", Titulo::Empresa);
    case 11: return w("listagemporgrupocusto11-17012017.fr3");
    case 12: return w("listagemporgrupocusto12-17012017.fr3");
    case 22: return w("listagemporfornecedor22-17012017.fr3");
    case 23: return w("listadeprecoporgrupo23-17012017.fr3");
    case 24: return w("listadeprecoporgrupo24-17012017.fr3");
    case 25: return w("listagemprodutoscomtributacaoevalor25-17012017.fr3");
    case 26: return d("listagemdesaldo26-17012017.fr3", Titulo::Loja);
    case 27: return d("listagemdecustosstoque27-17012017.fr3", Titulo::Loja);
    case 28:
      return Roteiro{Caminho::DiretoComTotais, QStringLiteral("listagemcontagemestoquemensal28-17012017.fr3"),
                     Titulo::Loja};
    case 29: return w("listagemprodutoscomtributacao29-17012017.fr3");
    case 30: return Roteiro{Caminho::GenericoGrupo, {}, Titulo::Loja};
    case 31: return w("produtoscomserialdisponivel31-17012017.fr3");
    case 32: return d("produtosporprecocompra32-17012017.fr3", Titulo::Loja, Valores::CompraCustoVenda);
    // Type 33 runs the same template as type 12; the two differ in caption.
    case 33: return w("listagemporgrupocusto12-17012017.fr3");
    case 34: return d("tabeladepreco34-17012017.fr3", Titulo::Loja);
    case 35: return d("tabeladepreco35-17012017.fr3", Titulo::Loja);
    case 36: return d("tabeladepreco36-17012017.fr3", Titulo::Loja, Valores::CustoVenda);
    case 37: return w("listagemporgrupocusto37-25052017.fr3");
    case 38: return d("tabeladepreco38-17012017.fr3", Titulo::Loja);
    case 39: return d("produtosporprecodecompra39-17012017.fr3", Titulo::Loja, Valores::MargemCompraCustoVenda);
    case 40: return w("listagemdeprodutos40-17012017.fr3");
    case 41: return w("listagemdeprodutos41-17012017.fr3");
    case 42: return d("listagemaliquatoicms42-17012017.fr3", Titulo::Loja);
    case 43: return w("listagemporunidadecusto43-17012017.fr3");
    case 44: return w("estoquelistagemgrade-17012017.fr3");
    case 45: return w("listagemporgrupocusto45-07082017.fr3");
    default:
      if (Tipo >= 13 && Tipo <= 21)
        return Roteiro{Caminho::Direto, QStringLiteral("tabeladepreco%1-22052017.fr3").arg(Tipo), Titulo::Empresa};
      return {};
  }
}

// Puts the company term before the closing clauses, where SQL needs it. "select * from estoque
// where a=1 or b=2 order by nome" becomes "select * from estoque where (a=1 or b=2) and
// empresa=:... order by nome". The company goes in as a named parameter, so whoever runs the query
// must bind it.
QString ComCondicaoEmpresa(const QString& Consulta) {
  const qsizetype fecho = inicioFechoEstImp(Consulta);
  QString corpo = Consulta.left(fecho).trimmed();
  const QString resto = Consulta.mid(fecho).trimmed();
  const QString termo = QStringLiteral("empresa=:") + QLatin1String(ParametroEmpresa);
  // Searches the body without its closing clauses, so the condition taken from it cannot include
  // the ordering.
  const qsizetype onde = palavraForaDeTextoEstImp(corpo, QStringLiteral("where"));
  if (onde < 0) {
    corpo += QStringLiteral(" where ") + termo;
  } else {
    // The register's own condition in parentheses, so that an "or" in it
    // cannot reach past the company term.
    const QString condicao = corpo.mid(onde + 5).trimmed();
    // The condition was copied before corpo is cut back to the text ahead of "where"; the reverse
    // order would lose it.
    corpo = corpo.left(onde).trimmed() + QStringLiteral(" where (") + condicao + QStringLiteral(") and ") + termo;
  }
  return resto.isEmpty() ? corpo : corpo + QLatin1Char(' ') + resto;
}

// Builds the per-product amounts for the same selection as the listing. The register's own select
// list and tables are dropped in favour of estoque, so its condition must name columns that exist
// there. The company parameter stays in the text and must be bound here too.
QString ConsultaValores(Valores Tipo, const QString& ConsultaComEmpresa) {
  QString sel;
  switch (Tipo) {
    case Valores::Nenhum: return {};
    case Valores::CompraCustoVenda:
      sel = QStringLiteral(
          "select (precocompra*Saldo) precocomprat, (precocusto*Saldo) precocustot, (precovenda*Saldo) precovendat "
          "from estoque where ");
      break;
    case Valores::CustoVenda:
      sel = QStringLiteral("select (precocusto*Saldo) precocustot, (precovenda*Saldo) precovendat from estoque where ");
      break;
    case Valores::MargemCompraCustoVenda:
      // The test for precovenda=0 avoids a division by zero. With a sale price of 10, a cost of 6
      // and a balance of 5, margemt is (10-6)/10*5 = 2, precocustot is 30 and precovendat is 50.
      sel = QStringLiteral(
          "select (if(precovenda=0,0,(PrecoVenda-precocusto)/precovenda*Saldo)) margemt, (precocompra*Saldo) "
          "precocomprat, (precocusto*Saldo) precocustot, (precovenda*Saldo) precovendat from estoque where ");
      break;
  }
  const qsizetype onde = palavraForaDeTextoEstImp(ConsultaComEmpresa, QStringLiteral("where"));
  if (onde < 0) return {};
  // sel already ends in "where ", so the text is taken from after that word, 5 characters on,
  // along with any ordering.
  return sel + ConsultaComEmpresa.mid(onde + 5).trimmed();
}

QString Subtitulo(const QString& Empresa, const QString& Filtro) {
  return QStringLiteral("(Emp:") + Empresa + QStringLiteral(")") + Filtro;
}

QString TituloOrdenado(const QString& Consulta, const QString& Subtitulo, const QString& Ordem) {
  return (Consulta.trimmed().isEmpty() ? QStringLiteral("Todo o Arquivo") : Subtitulo) + QStringLiteral(" Ordenado por ") +
         Ordem;
}

// Takes the rate from the first pair of parentheses: "Tributado (18,00)" gives "18,00". A dash as
// second character, a missing or reversed pair, or an empty one gives "0". The text is not checked
// to be a number; NumeroDaAliquota does that.
QString AliquotaDaDescricao(const QString& Descricao) {
  if (Descricao.size() > 1 && Descricao.at(1) == QLatin1Char('-')) return QStringLiteral("0");
  const qsizetype a = Descricao.indexOf(QLatin1Char('('));
  const qsizetype f = Descricao.indexOf(QLatin1Char(')'));
  if (a < 0 || f < a) return QStringLiteral("0");
  const QString r = Descricao.mid(a + 1, f - a - 1).trimmed();
  return r.isEmpty() ? QStringLiteral("0") : r;
}

double NumeroDaAliquota(const QString& Aliquota) {
  QString t = Aliquota.trimmed();
  // One separator is the decimal one, whichever it is; with both, the comma.
  if (t.contains(QLatin1Char(',')) && t.contains(QLatin1Char('.'))) t.remove(QLatin1Char('.'));
  t.replace(QLatin1Char(','), QLatin1Char('.'));
  bool ok = false;
  const double v = t.toDouble(&ok);
  return ok ? v : 0;
}

namespace {
// The company query's text from its first top-level "where" on.
QString condicaoEstImp(const QString& ConsultaComEmpresa) {
  // Unlike ConsultaValores, this keeps the word "where" in the result. With none found it returns
  // an empty text and the selects built on it would cover the whole table, so pass them the output
  // of ComCondicaoEmpresa.
  const qsizetype onde = palavraForaDeTextoEstImp(ConsultaComEmpresa, QStringLiteral("where"));
  return onde < 0 ? QString() : ConsultaComEmpresa.mid(onde);
}
}  // namespace

// Same selection and order as the listing, with a fixed column list in place of the register's
// own, so the fields are there whatever it selected.
QString ConsultaImagens(const QString& ConsultaComEmpresa) {
  return QStringLiteral(
             "select recno,empresa,fotoproduto,precovenda,localfotoproduto,codigo,descricao,unidade,codigofornecedor,"
             "saldo from estoque ") +
         condicaoEstImp(ConsultaComEmpresa);
}

// Gives the keys of the selected products. ConsultaGrade nests this text as a subquery, so it must
// stay a complete select with one column.
QString ConsultaRecnos(const QString& ConsultaComEmpresa) {
  return QStringLiteral("select recno from estoque ") + condicaoEstImp(ConsultaComEmpresa);
}

// The register's condition runs inside the subquery, where estoque is the one table; next to the
// joins, unqualified names such as empresa or recno could be ambiguous. A limit there counts
// products, not grid rows. The left joins keep a grid row whose descriptions are missing, and the
// outer ordering decides the row order, with grade.recno settling ties.
QString ConsultaGrade(const QString& ConsultaComEmpresa) {
  return QStringLiteral(
             "select estoque.codigofornecedor, estoque.empresa, grade.recno id_grade, estoque.codigo, "
             "substring(estoque.descricao,1,40) descricao, substring(gradedesc1.gradedesc1,1,20) descricao1, "
             "substring(gradedesc2.gradedesc2,1,20) descricao2 from grade inner join (") +
         ConsultaRecnos(ConsultaComEmpresa) +
         QStringLiteral(
             ") kvselecao on kvselecao.recno=grade.id_estoque inner join estoque on estoque.recno=grade.id_estoque "
             "left join gradedesc1 on gradedesc1.recno=grade.id_gradedesc1 left join gradedesc2 on "
             "gradedesc2.recno=grade.id_gradedesc2 order by estoque.codigo, grade.id_gradedesc1, grade.id_gradedesc2, "
             "grade.recno");
}

// Nome is joined to the statement as it stands, so it must already be a valid table name, and the
// statement fails if that table exists. The description columns are wider than the 40 and 20
// characters ConsultaGrade cuts to. recno leads the key because an auto_increment column has to
// come first in an index.
QString CriaTabelaGrade(const QString& Nome) {
  return QStringLiteral("CREATE TABLE ") + Nome +
         QStringLiteral("(empresa varchar(15), codigo varchar(11), codigofornecedor varchar(22), descricao varchar(80), "
                        "descricao1 varchar(30), descricao2 varchar(30), id_gradedesc1 int(11), id_gradedesc2 int(11), "
                        "id_grade int(11), saldo double(16,4), recno int(11) NOT NULL auto_increment, "
                        "primary key (recno, codigo, id_grade))");
}

// The closing space lets several serials be joined one after another: "123" without a validity
// gives "(123) ". A validity of spaces counts as none.
QString TextoSerial(const QString& Codigo, const QString& Validade) {
  if (Validade.trimmed().isEmpty()) return u'(' + Codigo + QStringLiteral(") ");
  return u'(' + Codigo + u' ' + Validade + QStringLiteral(") ");
}

// The user's name opens the sentence and the comma follows directly, so it should come without a
// trailing space.
QString MensagemSemEmpresa(const QString& Usuario) {
  return Usuario + QStringLiteral(", é necessario definir primeiro qual a empresa que você quer imprimir no Filtro !!!");
}

QString MensagemSemDados(const QString& Usuario) {
  return Usuario + QStringLiteral(" não existem dados para serem impressos !!!");
}

}  // namespace estimp
