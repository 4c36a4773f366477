/*
 * Holds the rules behind checking, closing and supervising till closings: differences between
 * counted and declared money, refusals, the SQL of the closing screens, and the printed slip. A
 * refusal is a text for the user, and an empty text means the action may go on. Changes to a
 * closing or its forms run in a posting that first reads the apurado row for update, tests its
 * locks and then writes, so two workstations cannot both pass the test. Supervision instead puts
 * its test into the update itself. A closing is found by recno, or by company, till, operator and
 * start of shift, the key that its apuradodet rows and the marks on the movements share.
 */
#include "pos/CxGeralFechaCaixaSupervisorRegras.h"

#include "app/core/FrmVariaveis.h"
#include "common/SessaoPrograma.h"
#include "common/core/TextoComoBanco.h"
#include "common/core/UntFuncoesGenericas.h"
#include "db/FechamentoCaixaMarcas.h"
#include "db/KvConnect.h"
#include "db/UntFuncoesSql.h"
#include "db/UntFuncoesSql_Lancamento.h"
#include "platform/KvAbort.h"
#include "platform/KvBancoQuery.h"
#include "platform/KvSysUtils.h"
#include "pos/CxCaixaImpComum.h"
#include "stock/UntFuncoesEstoque.h"

namespace {
using sqltexto::q;
using sqltexto::n;
}  // namespace

// A form marked "( - )" is compared through ValorAbsoluto on both sides, so -50 counted by the
// system against 50 typed by the operator gives 0 and not -100. Other forms keep their sign: 100
// against 90 gives 10.
double DiferencaForma(const QString& Forma, double ValorSistema, double ValorOperadora) {
  if (Forma.contains(u"( - )")) return ValorAbsoluto(ValorSistema) - ValorAbsoluto(ValorOperadora);
  return ValorSistema - ValorOperadora;
}

// With a negative system balance the operator's amount is added, because it is taken as a plain
// magnitude: -100 against 100 gives 0, and -100 against 90 gives -10. A balance of 0 or more is
// subtracted as usual, so 100 against 90 gives 10.
double DiferencaFechamento(double SaldoSistema, double SaldoOperadora) {
  return SaldoSistema >= 0 ? SaldoSistema - SaldoOperadora : SaldoOperadora + SaldoSistema;
}

// Both limits are exclusive: a difference of exactly 3 or -3 raises no alert, 3.01 does.
bool DiferencaAlerta(double DiferencaValor) { return DiferencaValor > 3 || DiferencaValor < -3; }

// Any non-blank text in Fechamento or Supervisao counts as set, so callers may pass the stored
// moment or a mere "S" flag.
QString TravaFechamento(const QString& Apelido, bool ModoOperador, const QString& Fechamento,
                        const QString& Supervisao) {
  // Tested first and in both modes: once supervised, a closing is locked for the supervisor too.
  if (!Supervisao.trimmed().isEmpty())
    return Apelido + QStringLiteral(" este caixa já foi fechado pelo supervisor impossível fazer alterações !!!");
  // A closed but unsupervised closing stays editable outside operator mode, which lets the
  // supervisor correct it.
  if (ModoOperador && !Fechamento.trimmed().isEmpty())
    return Apelido + QStringLiteral(" este caixa já foi fechado impossível fazer alterações !!!");
  return {};
}

// The names are compared by IgualComoBanco and not by ==, so that this lock and the SQL filters on
// Operador agree on whose closing it is.
QString TravaOperador(const QString& Apelido, const QString& OperadorDaLinha, const QString& OperadorDoModo) {
  if (IgualComoBanco(OperadorDaLinha, OperadorDoModo)) return {};
  return Apelido + QStringLiteral(" este caixa é do operador [") + OperadorDaLinha +
         QStringLiteral("], só ele pode alterá-lo ou fechá-lo !!!");
}

QString TextoCampoCinza(const QString& Apelido) {
  return Apelido + QStringLiteral(" os Campos em Cinza não podem ser Alterados !!!");
}

// An unsupervised row may hold either null or an empty text, so both are tested; the same pair of
// tests returns in the other statements on fechamento and supervisao.
QString SqlNaoSupervisionados() {
  return QStringLiteral("select * from Apurado where Supervisao='' or Supervisao is null order by data desc ");
}

// An empty condition falls back to the unsupervised closings, not to all of them. Condicao is
// pasted in as it stands, so its values must already be quoted.
QString SqlFiltroFechamentos(const QString& Condicao) {
  if (Condicao.isEmpty()) return SqlNaoSupervisionados();
  return QStringLiteral("select * from Apurado where ") + Condicao + QStringLiteral(" order by data desc");
}

// Here an empty condition lists the whole table, unlike SqlFiltroFechamentos. Campo is a column
// name, which cannot be bound as a parameter, and therefore passes through NomeSqlSeguro.
QString SqlOrdemFechamentos(const QString& Condicao, const QString& Campo, bool Mae) {
  const QString tabela = Mae ? QStringLiteral("apuradomae") : QStringLiteral("apurado");
  const QString ordem = QStringLiteral(" order by ") + NomeSqlSeguro(Campo) + QStringLiteral(",empresa");
  if (Condicao.isEmpty()) return QStringLiteral("Select * from ") + tabela + ordem;
  return QStringLiteral("Select * from ") + tabela + QStringLiteral(" where ") + Condicao + ordem;
}

QString SqlFechamentosDoOperador(const QString& Operador, const QString& Condicao, const QString& Campo) {
  QString onde = QStringLiteral("Operador=") + q(Operador) + QStringLiteral(" and (fechamento is null or fechamento='')");
  // The parentheses keep an "or" inside Condicao from reaching past the operator and open-closing
  // filters, which would list other operators' rows.
  if (!Condicao.isEmpty()) onde += QStringLiteral(" and (") + Condicao + u')';
  return QStringLiteral("select * from apurado where ") + onde +
         (Campo.isEmpty() ? QStringLiteral(" order by data desc")
                          : QStringLiteral(" order by ") + NomeSqlSeguro(Campo) + QStringLiteral(",empresa"));
}

// The detail rows carry no recno of their closing; the four key values tie them to it, with
// datahora holding the closing's inicioturno.
QString SqlFormasFechamento(const QString& Empresa, const QString& Caixa, const QString& Operador,
                            const QString& InicioTurno) {
  return QStringLiteral("select * from apuradodet where empresa=") + q(Empresa) + QStringLiteral(" and NumeroCaixa=") +
         q(Caixa) + QStringLiteral(" and Operador=") + q(Operador) + QStringLiteral(" and datahora=") +
         DataHoraSql(InicioTurno) + QStringLiteral(" order by formapagamento");
}

namespace {
// A closing's row as the database holds it now (locked for update inside a
// posting), with whether it is closed and supervised.
QString colunasFechamento() {
  // The text ends in "where ", so each caller appends its own condition. The two flags reduce null
  // and empty to '' and anything else to 'S', the form TravaFechamento tests. The start comes back
  // as yyyy-mm-dd hh:mm:ss text, ready to be quoted against datahora.
  return QStringLiteral("select empresa,numerocaixa,operador,saldosistema,saldooperadora,"
                        "if(fechamento is null or fechamento='','','S') as fechado,"
                        "if(supervisao is null or supervisao='','','S') as supervisionado,"
                        "date_format(inicioturno,'%Y-%m-%d %H:%i:%s') as inicio from apurado where ");
}
// With Travado the row lock lasts until the surrounding transaction ends, so such a read belongs
// inside a posting. Without it this is a plain read, enough for choosing a message.
recibo::Registro leFechamento(TZConnection* Rede, const QString& Recno, bool Travado) {
  return recibo::Registro(Rede, colunasFechamento() + QStringLiteral("recno=") + q(Recno) +
                                    (Travado ? QStringLiteral(" for update") : QString()));
}
// The locks of a closing on its row: for the operator (Operador given) another
// operator's or a closed one; for everyone a supervised one.
QString travasDaLinha(const QString& Apelido, const recibo::Registro& f, const QString& Operador) {
  // Ownership is tested before the closed state, so an operator on someone else's closing is told
  // whose it is.
  if (!Operador.isEmpty())
    if (const QString r = TravaOperador(Apelido, f[QStringLiteral("operador")], Operador); !r.isEmpty()) return r;
  // Whether Operador was given also decides the mode: an empty one means the supervisor, for whom
  // the closed flag is ignored.
  return TravaFechamento(Apelido, !Operador.isEmpty(), f[QStringLiteral("fechado")],
                         f[QStringLiteral("supervisionado")]);
}
}  // namespace

// Used wherever the expected apurado row is no longer found, since a new count discards the open
// closing and writes new rows.
QString TextoFechamentoRefeito(const QString& Apelido) {
  return Apelido +
         QStringLiteral(" este caixa foi montado de novo em outra estação, nada foi gravado, confira-o novamente !!!");
}

// Call it in the same transaction as the write it guards; otherwise the lock is gone before the
// write and the answer may be out of date. An empty result allows the write.
QString RecusaGravacaoFechamento(const SessaoPrograma& Sessao, const QString& Recno, const QString& Operador) {
  const recibo::Registro f = leFechamento(Sessao.Rede, Recno, true);
  return f.Existe() ? travasDaLinha(Sessao.Apelido(), f, Operador) : TextoFechamentoRefeito(Sessao.Apelido());
}

// A form's row knows its closing by key alone, so the parent row is looked up that way. Locking
// the parent, and not the form, makes an edit of a form wait for a running FechaFechamento on the
// same closing, and the other way round.
QString RecusaGravacaoFormaFechamento(const SessaoPrograma& Sessao, const QString& Empresa, const QString& Caixa,
                                      const QString& OperadorDaForma, const QString& InicioTurno,
                                      const QString& Operador) {
  const recibo::Registro f(
      Sessao.Rede,
      colunasFechamento() +
          QStringLiteral("empresa=:e and numerocaixa=:c and operador=:o and inicioturno=:i for update"),
      ParametrosSql{{QStringLiteral("e"), Empresa},
                    {QStringLiteral("c"), Caixa},
                    {QStringLiteral("o"), OperadorDaForma},
                    {QStringLiteral("i"), InicioTurno}});
  return f.Existe() ? travasDaLinha(Sessao.Apelido(), f, Operador) : TextoFechamentoRefeito(Sessao.Apelido());
}

// Check and change share one posting, so the lock taken by RecusaTravada still holds while Muda
// writes. On a refusal Muda is not run.
QString TFechamentoConferido::conferido(const std::function<void()>& Muda) {
  QString recusa;
  ExecutaLancamento(
      [&] {
        // Without a RecusaTravada set, the change goes through unchecked. The assignment replaces
        // any refusal held from before.
        recusa = RecusaTravada ? RecusaTravada() : QString();
        if (recusa.isEmpty()) Muda();
      },
      Connection());
  if (recusa.isEmpty()) return recusa;
  // The notice comes after ExecutaLancamento has returned, so the posting is not kept open while
  // the user reads it.
  if (AvisaRecusa) AvisaRecusa(recusa);
  // Breaks off the dataset's post or delete, so that a refused change is not taken for a stored
  // one.
  Abort();
  return recusa;
}

// The base class's write runs inside the checked posting, and its result is carried out through r.
qint64 TFechamentoConferido::InternalWrite(const RowChange& c) {
  qint64 r = 0;
  conferido([&] { r = TZQuery::InternalWrite(c); });
  return r;
}

void TFechamentoConferido::InternalDeleteRow(const RowChange& c) {
  conferido([&] { TZQuery::InternalDeleteRow(c); });
}

// Rechecks the closing under lock, stores each form's difference, then the total difference and
// the closing moment, all in one posting. Returns the refusal, or an empty text when the closing
// was done. An empty Operador closes it as the supervisor.
QString FechaFechamento(const SessaoPrograma& Sessao, const QString& Recno, const QString& DataHora,
                        const QString& Operador) {
  TZConnection* rede = Sessao.Rede;
  QString recusa;
  ExecutaLancamento(
      [&] {
        // Starts each run of the block without a refusal left from an earlier one.
        recusa.clear();
        const recibo::Registro f = leFechamento(rede, Recno, true);
        // Counted again meanwhile at another workstation: the row on screen is
        // gone and its new one is open, nothing is closed.
        if (!f.Existe()) {
          recusa = TextoFechamentoRefeito(Sessao.Apelido());
          return;
        }
        recusa = travasDaLinha(Sessao.Apelido(), f, Operador);
        if (!recusa.isEmpty()) return;
        TZQuery formas(rede);
        // The key comes from the row just locked and not from the screen, so the forms read are
        // those of the closing as it is stored now.
        AbreConsulta(&formas, rede,
                     QStringLiteral("select recno,formapagamento,valorsistema,valoroperadora from apuradodet where "
                                    "empresa=") +
                         q(f[QStringLiteral("empresa")]) + QStringLiteral(" and NumeroCaixa=") +
                         q(f[QStringLiteral("numerocaixa")]) + QStringLiteral(" and Operador=") +
                         q(f[QStringLiteral("operador")]) + QStringLiteral(" and datahora=") +
                         q(f[QStringLiteral("inicio")]));
        for (formas.First(); !formas.Eof(); formas.Next())
          ExecutaSql(QStringLiteral("update apuradodet set valordiferenca=") +
                         n(DiferencaForma(recibo::Txt(formas, QStringLiteral("formapagamento")),
                                          recibo::Num(formas, QStringLiteral("valorsistema")),
                                          recibo::Num(formas, QStringLiteral("valoroperadora")))) +
                         QStringLiteral(" where recno=") + q(recibo::Txt(formas, QStringLiteral("recno"))),
                     rede);
        // The total is worked out from the two stored balances, not by adding up the forms: 150
        // against 140 stores 10. Setting fechamento in the same update is what makes travasDaLinha
        // refuse the operator from then on.
        ExecutaSql(
            QStringLiteral("update apurado set diferencavalor=") +
                n(DiferencaFechamento(f.Num(QStringLiteral("saldosistema")), f.Num(QStringLiteral("saldooperadora")))) +
                QStringLiteral(",fechamento=") + DataHoraSql(DataHora) + QStringLiteral(" where recno=") + q(Recno),
            rede);
      },
      rede);
  return recusa;
}

// Test and write are a single update, so no prior lock is needed: of two supervisors acting at
// once, one changes the row and the other changes none and gets a refusal.
QString SupervisionaFechamento(const SessaoPrograma& Sessao, const QString& Recno, const QString& DataHora,
                               const QString& Supervisor) {
  // Only a closing not supervised meanwhile (at another workstation) takes it.
  TZQuery z(Sessao.Rede);
  // The statement holds quoted times, whose colons would otherwise be read as the start of
  // parameters.
  z.SetParamCheck(false);
  z.SQL.SetText(QStringLiteral("update apurado set supervisao=") + DataHoraSql(DataHora) +
                QStringLiteral(",operadorsupervisor=") + q(Supervisor) + QStringLiteral(" where recno=") + q(Recno) +
                QStringLiteral(" and (supervisao is null or supervisao='')"));
  z.ExecSQL();
  if (z.RowsAffected() > 0) return QString();
  // Not taken: supervised meanwhile, or counted again and its row gone.
  return leFechamento(Sessao.Rede, Recno, false).Existe()
             ? TravaFechamento(Sessao.Apelido(), false, QString(), QStringLiteral("S"))
             : TextoFechamentoRefeito(Sessao.Apelido());
}

namespace {
// What the closings behind a row counted, by their marks on the movements: the
// operator's closing itself, or the closings a mother row (of a company, or of
// all for "TOTAL") holds, those of its span.
QString condicaoContexto(const ContextoFechamento& c, ParametrosSql& p) {
  // An operator's closing needs no look at apurado: its movements carry its start in ApuradoTurno,
  // which with operator and till identifies them.
  if (c.tipo == ContextoFechamento::Operador) {
    p << ParametroSql{QStringLiteral("kvoperador"), c.Operador_} << ParametroSql{QStringLiteral("kvcaixa"), c.Caixa}
      << ParametroSql{QStringLiteral("kvinicio"), c.Inicio};
    return QStringLiteral(" and Operador=:kvoperador and NumeroCaixa=:kvcaixa and ApuradoTurno=:kvinicio");
  }
  // A closing belongs to the mother row when its span lies wholly inside: for 08:00 to 18:00, one
  // from 13:00 to 18:00 counts and one ending at 18:30 does not.
  p << ParametroSql{QStringLiteral("kvinicio"), c.Inicio} << ParametroSql{QStringLiteral("kvfim"), c.Fim};
  // The company is bound under the same test that puts :kvempresa into the text below, so
  // parameters and statement stay in step.
  if (c.tipo == ContextoFechamento::Mae) p << ParametroSql{QStringLiteral("kvempresa"), c.Empresa};
  // An exists, unlike a join, returns a movement once however many closings match. The movements'
  // table is named as caixa, so the outer statement must read it without an alias.
  return QStringLiteral(" and exists (select 1 from apurado a where a.inicioturno>=:kvinicio and a.fimturno<=:kvfim") +
         (c.tipo == ContextoFechamento::Mae ? QStringLiteral(" and a.Empresa=:kvempresa") : QString()) +
         MovimentoDoFechamento(QStringLiteral("caixa"), QStringLiteral("a")) + u')';
}
}  // namespace

QString TituloLista(ListaMovimentos Lista) {
  switch (Lista) {
    case ListaMovimentos::Entradas:
      return QStringLiteral(" Relação de Recebimentos");
    case ListaMovimentos::Retiradas:
      return QStringLiteral(" Relação de Retiradas");
    case ListaMovimentos::Trocas:
      return QStringLiteral(" Relação de Trocas");
    case ListaMovimentos::Forma:
      return QStringLiteral(" Relação Forma Pagamento");
  }
  // Reached for a value outside the enumeration; the switch has no default.
  return {};
}

// The first three lists go by the prefix of the form's name, while Forma takes one exact name,
// bound as a parameter. The returned text and parameters belong together and must be run together.
ConsultaFechamento SqlListaMovimentos(ListaMovimentos Lista, const ContextoFechamento& Contexto,
                                      const QString& Forma) {
  ConsultaFechamento r;
  QString propria;
  switch (Lista) {
    case ListaMovimentos::Entradas:
      propria = QStringLiteral("Formapagamento like '( + )%'");
      break;
    case ListaMovimentos::Retiradas:
      propria = QStringLiteral("Formapagamento like '( - )%'");
      break;
    case ListaMovimentos::Trocas:
      propria = QStringLiteral("Formapagamento like '( # )%'");
      break;
    case ListaMovimentos::Forma:
      propria = QStringLiteral("Formapagamento=:kvforma");
      r.Parametros << ParametroSql{QStringLiteral("kvforma"), Forma};
      break;
  }
  // The list's own condition has to come first, because condicaoContexto starts with " and". That
  // call also appends its parameters to r.
  r.Sql = QStringLiteral("select * from caixa where ") + propria + condicaoContexto(Contexto, r.Parametros) +
          QStringLiteral(" order by valor");
  return r;
}

ConsultaFechamento SqlSaldoPorForma(const ContextoFechamento& Contexto) {
  ConsultaFechamento r;
  // Movements whose form starts with "(" or a space are the till's own and keep their form of
  // money in vendedor. A sale of 100 in Dinheiro and a "( - )" row of -30 with Dinheiro as
  // vendedor thus sum to 70 under Dinheiro. The "1=1" gives the context's leading " and" something
  // to follow.
  r.Sql = QStringLiteral(
              "select forma as Formapagamento,sum(valor) as valor from (select case when "
              "substring(formapagamento,1,1)='(' or substring(formapagamento,1,1)=' ' then vendedor else "
              "formapagamento end as forma,valor from caixa where 1=1") +
          condicaoContexto(Contexto, r.Parametros) + QStringLiteral(") m group by forma order by valor");
  return r;
}

// Keeps the statement's order, smallest sum first; a context without movements gives an empty
// list.
QList<QPair<QString, double>> SaldoPorForma(TZConnection* Rede, const ContextoFechamento& Contexto) {
  const ConsultaFechamento c = SqlSaldoPorForma(Contexto);
  TZQuery saldo(Rede);
  AbreConsultaParametros(&saldo, Rede, c.Sql, c.Parametros);
  QList<QPair<QString, double>> l;
  for (saldo.First(); !saldo.Eof(); saldo.Next())
    l.append({recibo::Txt(saldo, QStringLiteral("formapagamento")), recibo::Num(saldo, QStringLiteral("valor"))});
  return l;
}

// Builds the slip as text lines for a 40-column layout with a small left margin. It shows the
// operator's declared amounts, without the system's values or the differences.
QStringList LinhasImpressaoFechamento(const ImpressaoFechamento& d, const QString& DataHora) {
  const QString igual = QStringLiteral("  ========================================");
  const QString traco = QStringLiteral("  ----------------------------------------");
  const QString nome = RemoveAcentos(d.NomeEmpresa);
  QStringList l{QStringLiteral(" "), QStringLiteral(" ")};
  // Centres the name in 40 columns: 20 characters get 10 spaces, plus the margin. The floor of 0
  // keeps a name longer than 40 from asking for a negative count.
  l << QStringLiteral(" ") + QString(std::max(0, static_cast<int>((40 - d.NomeEmpresa.size()) / 2)), u' ') + nome;
  l << igual << QStringLiteral(" ") + QString(10, u' ') + QStringLiteral("Fechamento de Caixa") << traco;
  l << QStringLiteral("  Caixa.....: ") + d.Caixa + QStringLiteral(" - ") + d.Operador;
  l << QStringLiteral("  Emissao...: ") + d.Emissao + QStringLiteral("  Hora : ") + d.Hora << traco;
  l << QStringLiteral("  Ini turno.: ") + d.InicioTurno << QStringLiteral("  Fim turno.: ") + d.FimTurno << traco;
  l << QStringLiteral("  Abertura..: ") + d.Abertura << QStringLiteral("  Fechamento: ") + d.Fechamento << igual;
  l << QStringLiteral("  Forma Pagamento        Qtde     Valor   ") << traco;
  // The name is cut at 29 characters and padded to 23, the quantity is filled with zeros (7 prints
  // as 0007) and the value is right-aligned in 10, to stand under the heading above.
  for (const auto& f : d.Formas)
    l << QStringLiteral(" ") + f.Nome.left(29).leftJustified(23) + QStringLiteral(" ") +
             QString::number(f.Qtde).rightJustified(4, u'0') + QStringLiteral("  ") +
             FormatFloat(QStringLiteral("#,##0.00"), f.ValorOperadora).rightJustified(10);
  l << traco
    << QStringLiteral("  Saldo Restante Informado.....: ") + FormatFloat(QStringLiteral("0.00"), d.SaldoOperadora);
  l << traco << QString() << QString() << QString() << QStringLiteral("   ---------------------------------------");
  l << QStringLiteral("    ") + d.Operador << QStringLiteral("    ") + DataHora;
  // Blank lines after the signature block feed the paper on past it.
  for (int i = 0; i < 17; ++i) l << QString();
  return l;
}

QString TextoFalhaImpressaoFechamento(const QString& Apelido, const QString& Motivo) {
  return Apelido + QStringLiteral(", não foi possível imprimir o fechamento (") + Motivo +
         QStringLiteral("). Verifique a impressora e imprima de novo !!!");
}
