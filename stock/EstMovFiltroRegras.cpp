/*
 * Turns the filter fields of the movement screen into SQL and decides how rows and notes are shown
 * in its lists. MontaFiltroMovimento checks the dates, then builds two independent things: a
 * condition joined by "and" on the header table, and at most one complete statement that joins
 * another table. Both draw their values from one parameter map, and AplicaFiltroNaLista copies
 * them to the list. The other functions are plain lookups from text and flags to a right's name,
 * cell colours or a note's figure, where the order of the tests sets the priority.
 */
#include "stock/EstMovFiltroRegras.h"

#include <QDate>
#include <QDateTime>
#include <QStringList>

#include "common/core/UntFuncoesGenericas_Data.h"
#include "common/core/UntFuncoesGenericas_Texto.h"

namespace filtromov {

// A LIKE value: the user's wildcards kept, a backslash found as itself.
QString padrao(const QString& Texto) {
  // LIKE reads a backslash as its escape character, so each is doubled: a\b is sent as a\\b. The
  // signs % and _ pass through and still work as wildcards.
  QString t = Texto;
  return t.replace(u'\\', QStringLiteral("\\\\"));
}
// Only a field left blank asks nothing: a date typed in part is read whole
// (" 5/03/2024" is the 5th) or refused, never its criterion dropped.
bool dataPreenchida(const QString& Texto) { return !DataNaoDigitada(Texto); }
// Drops any time typed. The check and the conditions both read through here, so a text that passed
// the check gives the same date when it is bound.
QDate dataDigitada(const QString& Texto) { return DataHoraDigitada(Texto).date(); }
// A table name from the catalogue, for SQL text.
QString tabelaSegura(const QString& Nome) {
  // Table names can't be bound as parameters, so everything but letters, digits and underscore is
  // removed before they are joined into the SQL: "venda det;" becomes "vendadet".
  QString r;
  for (const QChar c : Nome)
    if (c.isLetterOrNumber() || c == u'_') r += c;
  return r;
}

}  // namespace filtromov

// When a date is refused, only CampoInvalido and Aviso are filled and the conditions stay empty,
// so the caller has to look at CampoInvalido before applying the result. Blank fields add nothing.
FiltroMovimento MontaFiltroMovimento(const CamposFiltroMovimento& C, const EstadoTipo& Tipo, const QString& Apelido) {
  using namespace filtromov;
  FiltroMovimento f;
  const QString h = tabelaSegura(Tipo.TabelaMovimento), d = tabelaSegura(Tipo.TabelaDetalhe);
  // The dates first: a wrong one applies nothing.
  const struct {
    // A reference into C, not a copy; it holds because the table lives only within this call.
    const QString& Texto;
    const char* Campo;
    const char* Rotulo;
  } datas[] = {{C.Inicio, "InicioFiltro", "a data Inicial"},
               {C.Fim, "FimFiltro", "a data Final"},
               {C.DataDevolucao, "FtDataDevolucaoConsignacao", "a data Inicial"},
               {C.RetornoInicio, "FtRetornoInicio", "a data Inicial do Retorno"},
               {C.RetornoFim, "FtRetornoFim", "a data Final do Retorno"}};
  // The table's order is the order of the complaints: with two wrong dates, only the first is
  // reported, with the name of its field.
  for (const auto& x : datas)
    if (dataPreenchida(x.Texto) && !dataDigitada(x.Texto).isValid()) {
      f.CampoInvalido = QString::fromLatin1(x.Campo);
      f.Aviso.Texto = Apelido + u' ' + QString::fromLatin1(x.Rotulo) + QStringLiteral(" está Incorreta, por favor Verifique.");
      return f;
    }
  QStringList cond;
  // Writes the condition and stores its value under the same name, so the two can't drift apart.
  // For "Numero" and "fdocumento" it adds "venda.Numero like :fdocumento". Nome must be unique
  // among the criteria, since a second insert under it would replace the first value.
  const auto condicao = [&](const char* Coluna, const char* Operador, const char* Nome, const QVariant& Valor) {
    cond << h + u'.' + QLatin1String(Coluna) + QLatin1String(Operador) + u':' + QLatin1String(Nome);
    f.Parametros.insert(QString::fromLatin1(Nome), Valor);
  };
  // Matches from the start of the column: "12" becomes "12%" and finds 12, 120 and 1234.
  const auto prefixo = [](const QString& t) { return QString(padrao(t) + u'%'); };
  if (!C.Documento.trimmed().isEmpty()) condicao("Numero", " like ", "fdocumento", prefixo(C.Documento.trimmed()));
  if (!C.Maquina.trimmed().isEmpty()) condicao("maquina", "=", "fmaquina", C.Maquina.trimmed());
  if (!C.Registro.trimmed().isEmpty()) condicao("recno", "=", "frecno", C.Registro.trimmed());
  if (!C.NotaFiscal.trimmed().isEmpty()) condicao("NF", " like ", "fnf", prefixo(C.NotaFiscal.trimmed()));
  if (dataPreenchida(C.Inicio)) condicao("Data", ">=", "finicio", dataDigitada(C.Inicio));
  if (dataPreenchida(C.Fim)) condicao("Data", "<=", "ffim", dataDigitada(C.Fim));
  if (dataPreenchida(C.RetornoInicio)) condicao("Dataretorno", ">=", "fretornoinicio", dataDigitada(C.RetornoInicio));
  if (dataPreenchida(C.RetornoFim)) condicao("Dataretorno", "<=", "fretornofim", dataDigitada(C.RetornoFim));
  // From here on the text is used untrimmed, so a single space counts as a criterion, unlike in
  // the fields above.
  if (!C.CliFor.isEmpty()) condicao("Cliente", " like ", "fclifor", prefixo(C.CliFor));
  if (!C.Funcionario.isEmpty()) condicao("Vendedor", " like ", "fvendedor", prefixo(C.Funcionario));
  if (!C.Empresa.isEmpty()) condicao("Empresa", " like ", "fempresa", prefixo(C.Empresa));
  // Text left in the plate field while it is hidden is ignored.
  if (C.PlacaVisivel && !C.Placa.isEmpty()) condicao("Placa", " like ", "fplaca", prefixo(C.Placa));
  // Searched anywhere in the text, with a wildcard on both sides, where the other text criteria
  // match from the start.
  if (!C.Observacao.isEmpty()) condicao("Observacao", " like ", "fobservacao", QString(u'%' + padrao(C.Observacao) + u'%'));
  if (!C.Operador.isEmpty()) condicao("Operador", " like ", "foperador", prefixo(C.Operador));
  if (!C.Modelo.isEmpty()) condicao("modelo", " like ", "fmodelo", prefixo(C.Modelo));
  if (!C.Natureza.isEmpty()) condicao("natureza", " like ", "fnatureza", prefixo(C.Natureza));
  // With no criterion filled this is an empty string, not a condition that is always true.
  f.CondicaoFiltro = cond.join(QStringLiteral(" and "));
  // The joined statements: the last filled in this order applies.
  const QString sel = QStringLiteral("select distinct ") + h + QStringLiteral(".* from ") + h;
  // The value of :tipomov isn't put in Parametros here, so whoever runs the joined statement has
  // to bind it too.
  const QString tipo = QStringLiteral(" and ") + h + QStringLiteral(".tipo=:tipomov");
  // Joins header and items on company and number, as a number alone may repeat between companies.
  // Juncao has to contain :fjunto, which receives Valor. Each call replaces the whole statement
  // and does not add to the previous one.
  const auto itens = [&](const QString& Juncao, const QVariant& Valor) {
    f.ConsultaFiltro = sel + QStringLiteral(" inner join ") + d + QStringLiteral(" on ") + Juncao +
                       QStringLiteral(" and ") + d + QStringLiteral(".empresa=") + h + QStringLiteral(".empresa where ") +
                       h + QStringLiteral(".numero=") + d + QStringLiteral(".numero") + tipo;
    f.Parametros.insert(QStringLiteral("fjunto"), Valor);
  };
  // The customer is matched by name, not by id. "distinct" keeps a document from being listed
  // twice when the join finds several rows, here and in the item joins below.
  if (!C.Atividade.isEmpty()) {
    f.ConsultaFiltro = sel + QStringLiteral(" inner join clipot on ") + h +
                       QStringLiteral(".cliente=clipot.fantasia where clipot.atividade like :fjunto") + tipo;
    f.Parametros.insert(QStringLiteral("fjunto"), prefixo(C.Atividade));
  }
  // Position i stands for column extra(i+1), so Extra1 to Extra3 must stay in this order. With two
  // of them filled, the later one applies.
  const QString* extras[] = {&C.Extra1, &C.Extra2, &C.Extra3};
  for (int i = 0; i < 3; ++i)
    if (!extras[i]->isEmpty()) {
      // This join compares the workstation as well, but accepts a header that has none. The
      // parentheses matter: without them the "or" would let rows with a null maquina bypass the
      // join and the type condition would bind to one side only.
      f.ConsultaFiltro = sel + QStringLiteral(" inner join ") + d + QStringLiteral(" on ") + d + QStringLiteral(".extra") +
                         QString::number(i + 1) + QStringLiteral("=:fjunto and ") + d + QStringLiteral(".empresa=") + h +
                         QStringLiteral(".empresa where ") + h + QStringLiteral(".numero=") + d +
                         QStringLiteral(".numero and (") + h + QStringLiteral(".maquina=") + d +
                         QStringLiteral(".maquina or ") + h + QStringLiteral(".maquina is null)") + tipo;
      f.Parametros.insert(QStringLiteral("fjunto"), *extras[i]);
    }
  if (!C.CodigoProduto.isEmpty()) {
    f.ConsultaFiltro = sel + QStringLiteral(" inner join ") + d + QStringLiteral(" on ") + d + QStringLiteral(".empresa=") +
                       h + QStringLiteral(".empresa and ") + d + QStringLiteral(".numero=") + h +
                       QStringLiteral(".numero where ") + d + QStringLiteral(".codigo like :fjunto") + tipo;
    f.Parametros.insert(QStringLiteral("fjunto"), prefixo(C.CodigoProduto));
  }
  // The item keeps its supplier by id: the name is the register's.
  if (!C.Fornecedor.isEmpty())
    itens(d + QStringLiteral(".id_fornecedor in (select id_fornecedor from fornec where fantasia=:fjunto)"),
          C.Fornecedor);
  if (!C.DescricaoProduto.isEmpty()) itens(d + QStringLiteral(".descricao like :fjunto"), prefixo(C.DescricaoProduto));
  if (!C.DescricaoDetalhada.isEmpty())
    itens(d + QStringLiteral(".detalhada like :fjunto"), QString(u'%' + padrao(C.DescricaoDetalhada) + u'%'));
  // An exact match, unlike the product code and descriptions, so wildcards typed here have no
  // effect.
  if (!C.CodigoFabrica.isEmpty()) itens(d + QStringLiteral(".codigofornecedor=:fjunto"), C.CodigoFabrica);
  if (dataPreenchida(C.DataDevolucao)) {
    // A return typed to the minute holds that whole minute; a date whose time
    // is left blank holds the whole day.
    const QDateTime quando = QDateTime::fromString(C.DataDevolucao.trimmed(), QStringLiteral("dd/MM/yyyy hh:mm"));
    // A time of 14:30 gives 14:30:00 to 14:30:59, and no time gives 00:00:00 to 23:59:59. The text
    // without a valid time was already accepted as a date by the check at the top.
    const QDateTime de = quando.isValid() ? quando : QDateTime(dataDigitada(C.DataDevolucao), QTime(0, 0));
    // Both ends are included in the comparison, hence 59 seconds: with 60, a return at 14:31:00
    // would be found under 14:30 too.
    const QDateTime ate = quando.isValid() ? quando.addSecs(59) : QDateTime(de.date(), QTime(23, 59, 59));
    f.ConsultaFiltro = sel + QStringLiteral(" inner join ") + d + QStringLiteral(" on ") + d +
                       QStringLiteral(".TerminoServico>=:fjunto and ") + d +
                       QStringLiteral(".TerminoServico<=:fjuntofim and ") + d + QStringLiteral(".empresa=") + h +
                       QStringLiteral(".empresa where ") + h + QStringLiteral(".numero=") + d + QStringLiteral(".numero") +
                       tipo;
    f.Parametros.insert(QStringLiteral("fjunto"), de);
    f.Parametros.insert(QStringLiteral("fjuntofim"), ate);
  }
  if (!C.SerialCompra.isEmpty()) {
    // The type "Venda" looks in the sales serials; every other type, including the other kinds of
    // sale, looks in seriecp.
    const QString serie = Tipo.Texto == u"Venda" ? QStringLiteral("serievn") : QStringLiteral("seriecp");
    // The serial of the document's own company: another company numbers its documents alike.
    f.ConsultaFiltro = sel + QStringLiteral(" inner join ") + serie + QStringLiteral(" on ") + h +
                       QStringLiteral(".numero=") + serie + QStringLiteral(".numero and ") + h +
                       QStringLiteral(".empresa=") + serie + QStringLiteral(".empresa where ") + serie +
                       QStringLiteral(".codigobarra=:fjunto") + tipo;
    f.Parametros.insert(QStringLiteral("fjunto"), C.SerialCompra);
  }
  return f;
}

// Replaces all the filter fields of the list, so applying an empty filter clears the previous one.
// A filter refused for a wrong date is just as empty and would clear it too.
void AplicaFiltroNaLista(const FiltroMovimento& F, ListaMovimento& Lista) {
  Lista.CondicaoFiltro = F.CondicaoFiltro;
  Lista.ConsultaFiltro = F.ConsultaFiltro;
  Lista.ParametrosFiltro = F.Parametros;
  Lista.FiltroAtivo = F.Ativo();
  Lista.ItensFiltrados = !F.ConsultaFiltro.isEmpty();
  Lista.ExtrasFiltrados = false;
}

// Gives the name of the right that belongs to a movement type. Types that share one are parted by
// "|": "Adesão" gives "osretroativo", as "Ordem de Serviço" does. A type not in the table gives an
// empty text.
QString DireitoRetroativo(const QString& NomeTipo) {
  static const struct {
    const char* Tipos;
    const char* Direito;
  } tabela[] = {{"Venda", "vendaretroativo"},
                {"Compra", "compraretroativo"},
                {"Cancelada", "canceladaretroativo"},
                {"Ordem de Serviço|Adesão", "osretroativo"},
                {"Venda Consignada", "consignacaoretroativo"},
                {"Locação", "locacaoretroativo"},
                {"Pedido Cliente|Desenvolvimento", "pedidoretroativo"},
                {"Transportes", "transportesretroativo"},
                {"Frete / Remessa", "freteretroativo"},
                {"Consumo", "consumoretroativo"},
                {"Compra Consignada", "compraconsignadaretroativo"},
                {"Entrada Interna|Transferência Entrada", "internoentretroativo"},
                {"Saída Interna|Transferência Saída", "internosairetroativo"},
                {"Perdas", "perdaretroativo"},
                {"Grade Entrada", "gradeentradaretroativo"},
                {"Grade Saída", "gradesaidaretroativo"},
                {"Devolução do Cliente", "devclienteretroativo"},
                {"Devolução para Fornecedor", "devolucaofornecedorretroativo"},
                {"Devolução Venda Consignada", "devconsignacaoretroativo"},
                {"Pedido para Fornecedor", "pedidofornretroativo"},
                {"Expedição", "expedicaoretroativo"}};
  // Compares whole names after the split, so "Venda" doesn't match the row of "Venda Consignada".
  // The names are read as UTF-8 because of their accents, which a Latin-1 reading would break.
  for (const auto& l : tabela)
    if (QString::fromUtf8(l.Tipos).split(u'|').contains(NomeTipo)) return QString::fromLatin1(l.Direito);
  return {};
}

PinturaCelula PinturaDaLista(bool Expedicao, const QString& Serie, bool Focada, bool Cinza) {
  // The colours are written with blue in the high byte and red in the low one, so 0xFF0000 is blue
  // and not red.
  constexpr unsigned branco = 0xFFFFFF, azul = 0xFF0000, amarelo = 0x00FFFF, preto = 0, prata = 0xC0C0C0;
  PinturaCelula p;
  // Later tests win: a grey cell stays grey even when focused. In PinturaDoItem it is the other
  // way round, with the focus last.
  if (Expedicao && Serie != u"OK") p = {branco, azul};
  if (Focada) p = {amarelo, preto};
  if (Cinza) p = {prata, preto};
  return p;
}

PinturaCelula PinturaDoItem(const ItemPintado& I, bool Cinza, bool Focada) {
  constexpr unsigned branco = 0xFFFFFF, azul = 0xFF0000, amarelo = 0x00FFFF, preto = 0, prata = 0xC0C0C0,
                     vermelho = 0x0000FF, aqua = 0xFFFF00, verde = 0x008000;
  PinturaCelula p;
  // Changes only the two colours and leaves Riscado alone, so a struck-out item stays struck out
  // whatever colours follow.
  const auto cores = [&](unsigned f, unsigned t) {
    p.Fundo = f;
    p.Fonte = t;
  };
  // The tests run from the weakest to the strongest, each overwriting the colours before it. An
  // item with Tipo "R" and Converte "S" ends up blue on white, still struck through.
  if (I.Tipo == u"R") {
    cores(branco, vermelho);
    p.Riscado = true;
  }
  if (I.Converte == u"M") cores(branco, vermelho);
  if (I.Converte == u"S") cores(branco, azul);
  if (I.Converte == u"*" || I.Tipo == u"X" || I.QtdCancelado != 0 || I.Detalhada.contains(QLatin1String("[Troca]")))
    cores(aqua, preto);
  // Comes after the aqua test, so a checked item turns green even with a cancelled quantity, but
  // before "G" and "R", which override it.
  if (I.Expedicao && I.ConferidoIgual) cores(verde, branco);
  if (I.Converte == u"G") cores(branco, verde);
  if (I.Converte == u"R") cores(branco, vermelho);
  if (Cinza) cores(prata, preto);
  if (Focada) cores(amarelo, preto);
  return p;
}

// The first word found decides, so the order is the rule: a state holding both "AUTORIZADO" and
// "DPEC" shows as authorised, and one with "PENDENTE" and "DPEC" as pending.
FiguraNota FiguraDaNota(const QString& EstadoNfe) {
  if (EstadoNfe.isEmpty()) return FiguraNota::Nenhuma;
  if (EstadoNfe.contains(QLatin1String("AUTORIZADO"))) return FiguraNota::Autorizada;
  if (EstadoNfe.contains(QLatin1String("PENDENTE"))) return FiguraNota::Pendente;
  for (const char* c : {"DPEC", "FSDA", "SVCRS"})
    if (EstadoNfe.contains(QLatin1String(c))) return FiguraNota::Contingencia;
  // A text that is filled but holds none of the known words counts as pending, so it never looks
  // like a document without a note.
  return EstadoNfe.contains(QLatin1String("CANCELADA")) ? FiguraNota::Cancelada : FiguraNota::Pendente;
}

// The number goes before the protocol: a positive Nf is authorised whatever Protocolo holds. With
// Nf "0" and Protocolo "135" the figure is pending.
FiguraNota FiguraDaNotaOs(const QString& Nf, const QString& Protocolo) {
  if (TextoParaInteiro(Nf.trimmed()) > 0) return FiguraNota::Autorizada;
  return TextoParaDecimal(Protocolo.trimmed()) > 0 ? FiguraNota::Pendente : FiguraNota::Nenhuma;
}
