/*
 * Builds the select over estoque for the filter panel, together with its where clause and a
 * readable summary, from plain values and without reading the database. Two joined searches leave
 * ComporFiltro early with a statement alone; otherwise one pass over the values adds a condition
 * to a list and its text to the summary, and the conditions are joined with "and" at the end.
 * Typed values are quoted or escaped on their way in, while the order column, which cannot be
 * quoted, is checked by its form first. A date that cannot be read does not stop the build, so a
 * caller has to look at Recusa before running Sql.
 */
#include "products/EstCadFiltro.h"

#include "common/core/UntFuncoesGenericas_Data.h"
#include "common/core/UntFuncoesGenericas_Texto.h"

#include <QRegularExpression>

namespace {

// The order column is a field name of the list; anything else orders by code.
QString ordem(const QString& Coluna) {
  // The column goes into "order by" as bare text, so its form is checked here: "Descricao" passes,
  // while "Codigo desc", "estoque.Codigo" and an empty name become Codigo. The test does not tell
  // whether the list has such a field.
  static const QRegularExpression nome(QStringLiteral("^[A-Za-z_][A-Za-z0-9_]*$"));
  return nome.match(Coluna).hasMatch() ? Coluna : QStringLiteral("Codigo");
}

// A price limit as typed ("12,5") as an SQL number between quotes ('12.5').
QString precoSql(const QString& Texto) {
  QString t = Texto.trimmed();
  t.replace(u',', u'.');
  bool ok = false;
  const double v = t.toDouble(&ok);
  return EntreAspas(ok ? NumeroSql(v) : QStringLiteral("0"));
}


}  // namespace

// The entries point at the strings inside V instead of copying them, so V must outlive the list; a
// temporary passed here would leave the pointers dangling.
QList<LimitePreco> LimitesDePreco(const ValoresFiltro& V) {
  return {{&V.MenorVenda, QStringLiteral("O Menor Valor do Preço de Venda")},
          {&V.MaiorVenda, QStringLiteral("O Maior Valor do Preço de Venda")},
          {&V.MenorCompra, QStringLiteral("O Menor Valor do Preço de Compra")},
          {&V.MaiorCompra, QStringLiteral("O Maior Valor do Preço de Compra")}};
}

// Coluna is joined as it comes, so callers pass fixed names; only Valor is escaped. A method other
// than the three tested means "starts with": for Codigo and "12" that gives Codigo like '12%',
// against Codigo like '%12%' for "Em Qualquer Parte".
QString CondicaoTexto(const QString& Coluna, const QString& ComoFiltrar, const QString& Valor) {
  const QString v = EscapaSql(Valor);
  if (ComoFiltrar == u"Em Qualquer Parte") return Coluna + QStringLiteral(" like '%") + v + QStringLiteral("%'");
  if (ComoFiltrar == u"Exatamente Igual") return Coluna + QStringLiteral("='") + v + u'\'';
  if (ComoFiltrar == u"Diferente") return Coluna + QStringLiteral("<>'") + v + u'\'';
  return Coluna + QStringLiteral(" like '") + v + QStringLiteral("%'");
}

// There is no where clause at all here, so inactive products are listed too, unlike an untouched
// panel, whose Ativo starts as "S".
QString SqlSemFiltro(const QString& ColunaOrdem) {
  return QStringLiteral("select * from estoque order by ") + ordem(ColunaOrdem);
}

QString TituloFiltrado(int Itens) {
  return QStringLiteral("Cadastro de Estoque (Produtos, Serviços e Matéria Prima) -  ") + QString::number(Itens) +
         QStringLiteral(" Itens");
}

// The order of the tests sets the precedence: the crossed supplier code wins over a typed
// reference, and a reference wins over the remaining fields. Both early exits leave MudaCondicao
// false with Condicao, Resumo and Recusa empty, so the screen's own clause stays and the dates are
// not examined.
FiltroComposto ComporFiltro(const ValoresFiltro& V, const QString& ColunaOrdem) {
  const QString col = ordem(ColunaOrdem);
  // Read by the joined lists only, and written with a leading "and" because it follows a condition
  // already there. The general path adds its stock conditions itself.
  QString sufixo;
  if (V.Saldo == SituacaoSaldo::IgualMinimo) sufixo = QStringLiteral(" and saldo=minimo");
  if (V.Saldo == SituacaoSaldo::AbaixoMinimo) sufixo = QStringLiteral(" and saldo<minimo");

  FiltroComposto f;
  // Joined lists take the product's own columns only, so that the list's
  // columns (recno above all) stay those of the product.
  if (V.Saldo == SituacaoSaldo::CodFabCruzado) {
    // A product with several matching units would come back once for each of them without
    // distinct. The order column carries the table name because both tables may have a column of
    // that name.
    f.Sql = QStringLiteral(
                "select distinct estoque.* from estoque inner join estoqueunidade on "
                "estoque.recno=estoqueunidade.id_estoque where "
                "estoqueunidade.codigofornecedor=estoque.codigofornecedor ") +
            sufixo + QStringLiteral(" order by estoque.") + col;
    return f;
  }
  if (!V.CodigoReferencia.trimmed().isEmpty()) {
    // The reference is compared whole: the match method of the panel has no say here, and of the
    // other fields only the two minimum stock situations still narrow the list.
    f.Sql = QStringLiteral(
                "select distinct estoque.* from estoque inner join estoquereferencia on "
                "estoque.recno=estoquereferencia.id_estoque where estoquereferencia.codigobarra=") +
            EntreAspas(V.CodigoReferencia.trimmed()) + u' ' + sufixo + QStringLiteral("  order by estoque.") + col;
    return f;
  }

  QStringList c;
  QString r;
  // Fields compared through this follow the match method the user chose; codes picked from a list,
  // such as the supplier or the product type, are compared for equality instead.
  const auto texto = [&](const QString& Coluna, const QString& Valor) {
    return CondicaoTexto(Coluna, V.ComoFiltrar, Valor);
  };
  const auto preenchido = [](const QString& s) { return !s.trimmed().isEmpty(); };
  const bool igualMinimo = V.Saldo == SituacaoSaldo::IgualMinimo;
  const bool abaixoMinimo = V.Saldo == SituacaoSaldo::AbaixoMinimo;

  if (preenchido(V.Codigo)) {
    c << texto(QStringLiteral("Codigo"), V.Codigo.trimmed());
    r += QStringLiteral(" (Código: ") + V.Codigo.trimmed() + u')';
  }
  // Lines added to the list put the single supplier field out of use. The parentheses matter,
  // since "and" binds tighter than "or": without them the later conditions would apply to the last
  // supplier alone.
  if (!V.Fornecedores.isEmpty()) {
    QStringList ou;
    for (const QString& l : V.Fornecedores) ou << QStringLiteral("Fornecedor=") + EntreAspas(l);
    c << u'(' + ou.join(QStringLiteral(" or ")) + u')';
    r += QStringLiteral(" (Fornecedor=Varios)");
  } else if (!V.Fornecedor.isEmpty()) {
    c << QStringLiteral("Fornecedor=") + EntreAspas(V.Fornecedor);
    r += QStringLiteral(" (Fornecedor: ") + V.Fornecedor + u')';
  }
  if (igualMinimo) {
    c << QStringLiteral("saldo=minimo");
    r += QStringLiteral(" (saldo=mínimo)");
  }
  if (abaixoMinimo) {
    c << QStringLiteral("saldo<minimo");
    r += QStringLiteral(" (saldo<mínimo)");
  }
  if (preenchido(V.TipoProduto)) {
    c << QStringLiteral("TipoProduto=") + EntreAspas(V.TipoProduto);
    r += QStringLiteral(" (") + V.TipoProduto + u')';
  }
  if (!V.Local.isEmpty()) {
    c << texto(QStringLiteral("localizacao"), V.Local);
    r += QStringLiteral(" (Local=") + V.Local + u')';
  }
  if (!V.Registro.isEmpty()) {
    c << QStringLiteral("recno=") + EntreAspas(V.Registro);
    r += QStringLiteral(" (Registro=") + V.Registro + u')';
  }
  if (!V.CodigoFabrica.isEmpty()) {
    c << texto(QStringLiteral("CodigoFornecedor"), V.CodigoFabrica);
    r += QStringLiteral(" (Código Fabrica=") + V.CodigoFabrica + u')';
  }
  if (preenchido(V.Extra1)) {
    c << texto(QStringLiteral("EstoqueExtra1"), V.Extra1.trimmed());
    r += QStringLiteral(" (") + V.NomeExtra1 + QStringLiteral(": ") + V.Extra1.trimmed() + u')';
  }
  if (preenchido(V.Extra2)) {
    c << texto(QStringLiteral("EstoqueExtra2"), V.Extra2.trimmed());
    r += QStringLiteral(" (") + V.NomeExtra2 + QStringLiteral(": ") + V.Extra2.trimmed() + u')';
  }
  if (preenchido(V.Pesavel)) {
    c << QStringLiteral("Pesavel=") + EntreAspas(V.Pesavel);
    r += QStringLiteral(" (Pesável=") + V.Pesavel + u')';
  }
  if (preenchido(V.Extra3)) {
    // This extra field is matched by its beginning whatever the method chosen, unlike the other
    // two.
    c << QStringLiteral("EstoqueExtra3 like '") + EscapaSql(V.Extra3.trimmed()) + QStringLiteral("%'");
    r += QStringLiteral(" (") + V.NomeExtra3 + QStringLiteral(": ") + V.Extra3.trimmed() + u')';
  }
  if (preenchido(V.Descricao)) {
    c << texto(QStringLiteral("Descricao"), V.Descricao.trimmed());
    r += QStringLiteral(" (Produto: ") + V.Descricao.trimmed() + u')';
  }
  if (preenchido(V.MenorCompra)) {
    c << QStringLiteral("PrecoCompra>=") + precoSql(V.MenorCompra);
    r += QStringLiteral(" (Preço de Compra >= ") + V.MenorCompra.trimmed() + u')';
  }
  if (V.Promocao) {
    c << QStringLiteral("PrecoPromocao>0");
    r += QStringLiteral(" (Promoção)");
  }
  // The one condition that leaves no text in Resumo. Any value but "Ambos" is compared as it
  // stands, so an empty one would look for products with an empty Ativo.
  if (V.Ativo != u"Ambos") c << QStringLiteral("Ativo=") + EntreAspas(V.Ativo);
  if (preenchido(V.MaiorCompra)) {
    c << QStringLiteral("PrecoCompra<=") + precoSql(V.MaiorCompra);
    r += QStringLiteral(" (Preço de Compra <= ") + V.MaiorCompra.trimmed() + u')';
  }
  if (preenchido(V.MenorVenda)) {
    c << QStringLiteral("PrecoVenda>=") + precoSql(V.MenorVenda);
    r += QStringLiteral(" (Preço de Venda >= ") + V.MenorVenda.trimmed() + u')';
  }
  if (preenchido(V.MaiorVenda)) {
    c << QStringLiteral("PrecoVenda<=") + precoSql(V.MaiorVenda);
    r += QStringLiteral(" (Preço de Venda <= ") + V.MaiorVenda.trimmed() + u')';
  }
  // Positivo is added after the dates, and CodFabCruzado has already returned, so both end in the
  // default along with Tudo.
  switch (V.Saldo) {
    case SituacaoSaldo::Negativo:
      c << QStringLiteral("Saldo<0");
      r += QStringLiteral(" (Saldo Negativo)");
      break;
    case SituacaoSaldo::Zerado:
      c << QStringLiteral("Saldo=0");
      r += QStringLiteral(" (Saldo Zerado)");
      break;
    case SituacaoSaldo::DiferenteZero:
      c << QStringLiteral("Saldo<>0");
      r += QStringLiteral(" (Saldo <> 0)");
      break;
    case SituacaoSaldo::AbaixoMinimo:
      c << QStringLiteral("Saldo<minimo");
      r += QStringLiteral(" (Saldo Abaixo do Mínimo)");
      break;
    case SituacaoSaldo::IgualMinimo:
      c << QStringLiteral("Saldo=Minimo");
      r += QStringLiteral(" (Saldo = Mínimo)");
      break;
    default:
      break;
  }
  // No company ticked filters by none: only some of them ticked narrows the list.
  if (V.EmpresasVisiveis && !V.EmpresasMarcadas.isEmpty() && V.EmpresasMarcadas.size() < V.TotalEmpresas) {
    // With three companies, ticking two gives one "or" group in parentheses, and ticking all three
    // adds nothing. The condition compares the whole text of the company, while the summary keeps
    // its first three characters.
    QStringList ou;
    QString emp;
    for (const QString& e : V.EmpresasMarcadas) {
      ou << QStringLiteral("Empresa=") + EntreAspas(e);
      emp += QStringLiteral("(Emp=") + e.left(3) + u')';
    }
    c << u'(' + ou.join(QStringLiteral(" or ")) + u')';
    r += emp;
  }
  if (preenchido(V.Grupo)) {
    c << texto(QStringLiteral("Grupo"), V.Grupo.trimmed());
    r += QStringLiteral(" (Grupo=") + V.Grupo.trimmed() + u')';
  }
  if (preenchido(V.SubGrupo)) {
    c << texto(QStringLiteral("SubGrupo"), V.SubGrupo.trimmed());
    r += QStringLiteral(" (Sub-Grupo: ") + V.SubGrupo.trimmed() + u')';
  }
  // A date left blank asks nothing; one typed in part is read whole (" 5/03/2026"
  // is the 5th) or named in Recusa and left out, never silently dropped. A bound
  // of the update time without its time is the day's first or last second; an
  // end typed to the minute holds that whole minute.
  const auto recusa = [&f](const char* Rotulo) {
    // The first refusal is kept and later ones do not replace it, so the user is told of one date
    // at a time.
    if (f.Recusa.isEmpty())
      f.Recusa = QStringLiteral(", a data ") + QString::fromUtf8(Rotulo) + QStringLiteral(" informada não é válida, verifique!");
  };
  const auto atualizado = [&](const QString& Texto, bool Fim) {
    if (DataNaoDigitada(Texto)) return;
    bool hora = false;
    const QDateTime m = DataHoraDigitada(Texto, &hora);
    if (!m.isValid()) return recusa(Fim ? "final de atualização" : "inicial de atualização");
    // An end typed as 14:30 gains 59 seconds and becomes 14:30:59; without a time it becomes
    // 23:59:59 of that day. Subtracting the seconds already present keeps the result inside the
    // same minute. A start is used as read.
    const QDateTime limite = !Fim ? m : hora ? m.addSecs(59 - m.time().second()) : QDateTime(m.date(), QTime(23, 59, 59));
    c << (Fim ? QStringLiteral("AtualizadoDataHora<=") : QStringLiteral("Atualizadodatahora>=")) +
             EntreAspas(limite.toString(QStringLiteral("yyyy-MM-dd HH:mm:ss")));
    r += (Fim ? QStringLiteral(" (Atualizado<= ") : QStringLiteral(" (Atualizado>= ")) + Texto + u')';
  };
  // Whole days are compared here, so an end needs no stretching. The column behind the last
  // purchase is Validade, despite its name.
  const auto compra = [&](const QString& Texto, bool Fim) {
    if (DataNaoDigitada(Texto)) return;
    const QDate d = DataDigitadaDiaMesAno(Texto);
    if (!d.isValid()) return recusa(Fim ? "final da última compra" : "inicial da última compra");
    c << (Fim ? QStringLiteral("Validade<=") : QStringLiteral("Validade>=")) +
             EntreAspas(d.toString(QStringLiteral("yyyy-MM-dd")));
    r += (Fim ? QStringLiteral(" (Últ Compra<= ") : QStringLiteral(" (Últ Compra>= ")) + Texto + u')';
  };
  // With several unreadable dates, the order of these calls decides which one Recusa names.
  atualizado(V.InicioAtualizado, false);
  atualizado(V.FimAtualizado, true);
  compra(V.InicioCompra, false);
  compra(V.FimCompra, true);
  if (V.Saldo == SituacaoSaldo::Positivo) {
    c << QStringLiteral("Saldo>'0'");
    r += QStringLiteral(" (Saldo Positivo)");
  }
  // Set even when a date was refused: the statement is then complete but lacks that bound, and so
  // is wider than what the user asked.
  f.MudaCondicao = true;
  // A panel left at its defaults gives " where Ativo='S'"; with Ativo at "Ambos" and nothing else
  // filled in, the clause is empty and no stray "where" is left behind.
  f.Condicao = c.isEmpty() ? QString() : QStringLiteral(" where ") + c.join(QStringLiteral(" and "));
  f.Resumo = r;
  f.Sql = QStringLiteral("select * from estoque ") + f.Condicao + QStringLiteral(" order by ") + col;
  return f;
}
