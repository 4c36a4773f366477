#include "pos/CxGeralFechaCaixaOperadorRegras.h"

#include <QHash>
#include <QList>
#include <QRegularExpression>

#include "app/core/FrmVariaveis.h"
#include "common/SessaoPrograma.h"
#include "common/core/TextoComoBanco.h"
#include "common/core/UntFuncoesGenericas.h"
#include "db/FechamentoCaixaMarcas.h"
#include "db/KvConnect.h"
#include "db/UntFuncoesSql.h"
#include "db/UntFuncoesSql_Lancamento.h"
#include "platform/KvBancoQuery.h"
#include "platform/KvCurrency.h"
#include "pos/CxCaixaImpComum.h"

namespace {
using sqltexto::q;

const QString kFechaOpIso = QStringLiteral("yyyy-MM-dd HH:mm:ss");
// A closed period: its count was closed by the operator or the supervisor.
QString fechadoFechaOp(const QString& Tabela = QString()) {
  const QString c = Tabela.isEmpty() ? QStringLiteral("fechamento") : Tabela + QStringLiteral(".fechamento");
  return u'(' + c + QStringLiteral(" is not null and ") + c + QStringLiteral("<>'')");
}

QString isoFechaOp(const QDateTime& t) { return t.toString(kFechaOpIso); }

// The operator and till of a period, as bound parameters :op and :cx.
const QString kFechaOpDoCaixa = QStringLiteral(" Operador=:op and NumeroCaixa=:cx");
ParametrosSql caixaFechaOp(const PeriodoFechamento& p) {
  return {{QStringLiteral("op"), p.Operador}, {QStringLiteral("cx"), p.Caixa}};
}

// Of the period's values, those the statement names (a value bound to no
// placeholder is refused by the connection).
ParametrosSql usadosFechaOp(const QString& Sql, const ParametrosSql& Todos) {
  ParametrosSql r;
  for (const ParametroSql& v : Todos)
    if (Sql.contains(QRegularExpression(QLatin1Char(':') + QRegularExpression::escape(v.Nome) + QStringLiteral("\\b"))))
      r.append(v);
  return r;
}
void abreFechaOp(TZQuery& Q, TZConnection* C, const QString& Sql, const ParametrosSql& Todos) {
  AbreConsultaParametros(&Q, C, Sql, usadosFechaOp(Sql, Todos));
}
void executaFechaOp(const QString& Sql, const ParametrosSql& Todos, TZConnection* C) {
  ExecutaSqlLancamento(Sql, usadosFechaOp(Sql, Todos), C);
}

struct GrupoFechaOp {
  QString nome;
  Currency valor;
  int qtde = 0;
};
}  // namespace

QDateTime MomentoDoPeriodo(const QString& Texto) {
  const QString t = Texto.trimmed();
  QDateTime m = QDateTime::fromString(t.left(19), QStringLiteral("dd/MM/yyyy HH:mm:ss"));
  if (!m.isValid()) m = QDateTime::fromString(t.left(16), QStringLiteral("dd/MM/yyyy HH:mm"));
  return m;
}

QDate DiaSemHora(const QString& Texto) {
  const QString t = Texto.trimmed();
  const QDate d = QDate::fromString(t.left(10), QStringLiteral("dd/MM/yyyy"));
  return d.isValid() && !t.mid(10).contains(QRegularExpression(QStringLiteral("\\d"))) ? d : QDate();
}

QString FimDoMinutoSql(const QString& Fim) {
  const QString t = Fim.trimmed();
  if (t.size() <= 16) {
    const QDateTime m = QDateTime::fromString(t, QStringLiteral("dd/MM/yyyy HH:mm"));
    if (m.isValid()) return q(isoFechaOp(m.addSecs(59)));
  }
  return DataHoraSql(Fim);
}

QString LimiteDoPeriodoSql(const QString& Dia, const QString& Momento, const QString& Limite, bool Fim,
                           bool SemMomentoPeloDia) {
  if (Limite.trimmed().isEmpty()) return QString();
  const QString op = Fim ? QStringLiteral("<=") : QStringLiteral(">=");
  const QString peloDia = Dia + op + DataSql(Limite.trimmed().left(10));
  if (!MomentoDoPeriodo(Limite).isValid()) return peloDia;
  const QString peloMomento = Momento + op + (Fim ? FimDoMinutoSql(Limite) : DataHoraSql(Limite.trimmed()));
  if (!SemMomentoPeloDia) return peloMomento;
  return QStringLiteral("(") + peloMomento + QStringLiteral(" or (") + Momento + QStringLiteral(" is null and ") +
         peloDia + QStringLiteral("))");
}

QString MomentoDaVendaSql(const QString& Venda) {
  return QStringLiteral("coalesce(") + Venda + QStringLiteral(".emissao,(select min(c.DataHoraEmissao) from caixa c "
                                                              "where c.Empresa=") +
         Venda + QStringLiteral(".Empresa and c.Documento=") + Venda + QStringLiteral(".Numero))");
}

QString CanceladaDoCaixaSql(const QString& Venda, bool ComDevolucoes) {
  return QStringLiteral("left(") + Venda + QStringLiteral(".placa,3) in ('VN-','OS-','OP-'") +
         (ComDevolucoes ? QStringLiteral(",'DV-')") : QStringLiteral(")"));
}

QString DocumentoDoCaixaSql(const QString& Venda) {
  return QStringLiteral("(") + Venda + QStringLiteral(".tipo in ('1','7') or (") + Venda +
         QStringLiteral(".tipo='C' and ") + CanceladaDoCaixaSql(Venda, true) + QStringLiteral("))");
}

QString PeriodoDoRelatorioSql(const QString& Dia, const QString& Momento, const QString& Inicio, const QString& Fim,
                              bool SemMomentoPeloDia) {
  // A bound typed to the minute stands alone: the day a row was filed under may
  // differ from its moment (a payment filed under its document's date, a till
  // working past midnight), and the moment decides. A bound left blank selects
  // nothing, as a day bound of no date does.
  const auto limite = [&](const QString& Limite, bool Fim) {
    const QString c = LimiteDoPeriodoSql(Dia, Momento, Limite, Fim, SemMomentoPeloDia);
    return c.isEmpty() ? Dia + (Fim ? QStringLiteral("<=") : QStringLiteral(">=")) + DataSql(Limite.left(10)) : c;
  };
  return limite(Inicio, false) + QStringLiteral(" and ") + limite(Fim, true);
}

QString ExclusoesFechamento() { return ExclusoesFechamentoCaixa(); }

PeriodoFechamento PeriodoSugerido(TZConnection* Conexao, const QString& Data, const QString& Caixa,
                                  const QString& Operador, const QString& Agora, bool Sugere) {
  TZConnection* c = Conexao;
  PeriodoFechamento p{Data, Caixa, Operador, Data + QStringLiteral(" 00:00"), Agora.left(16), QString()};
  if (!Sugere) return p;
  ParametrosSql par = caixaFechaOp(p);
  par.append({QStringLiteral("dia"), MomentoDoPeriodo(Data + QStringLiteral(" 00:00")).date()});
  TZQuery fechado(c);
  abreFechaOp(fechado, c,
                         QStringLiteral("select date_format(fimturno,'%Y-%m-%d %H:%i:%s') as fim from apurado where "
                                        "Data=:dia and") +
                             kFechaOpDoCaixa + QStringLiteral(" and ") + fechadoFechaOp() +
                             QStringLiteral(" order by fechamento desc limit 0,1"),
                         par);
  // What a closed closing counted is left out, by its mark.
  QString depois = QStringLiteral(" and not exists (select 1 from apurado f where ") + fechadoFechaOp(QStringLiteral("f")) +
                   MovimentoDoFechamento(QStringLiteral("c"), QStringLiteral("f")) + u')';
  if (!fechado.IsEmpty()) {
    // The closed period ended at the moment of its count, seconds kept: the
    // next one holds what came after it, the rest of that minute included.
    depois += QStringLiteral(" and DataHoraEmissao>:fim");
    par.append({QStringLiteral("fim"), recibo::Txt(fechado, QStringLiteral("fim"))});
  } else {
    // A movement no closing marked, inside a closed span, was counted by a
    // closing that marks nothing (one brought in unmarked).
    depois += QStringLiteral(
                  " and not (c.ApuradoTurno is null and exists (select 1 from apurado a where a.Operador=c.Operador and "
                  "a.NumeroCaixa=c.NumeroCaixa and ") +
              fechadoFechaOp(QStringLiteral("a")) +
              QStringLiteral(" and c.DataHoraEmissao>=a.inicioturno and c.DataHoraEmissao<=a.fimturno))");
  }
  TZQuery span(c);
  abreFechaOp(span, c,
                         QStringLiteral("select date_format(min(DataHoraEmissao),'%d/%m/%Y %H:%i') as inicio,"
                                        "date_format(max(DataHoraEmissao),'%d/%m/%Y %H:%i') as fim from caixa c "
                                        "where") +
                             kFechaOpDoCaixa + ExclusoesFechamento() + depois,
                         par);
  if (!recibo::Txt(span, QStringLiteral("inicio")).isEmpty()) {
    p.Inicio = recibo::Txt(span, QStringLiteral("inicio"));
    p.Fim = recibo::Txt(span, QStringLiteral("fim"));
  }
  return p;
}

QString GrupoFechamento(const QString& FormaPagamento, const QString& Vendedor, bool Resumido) {
  const bool inicial = FormaPagamento == u" CAIXA INICIAL";
  const bool entrada = FormaPagamento.startsWith(u"( +");
  const bool saida = FormaPagamento.startsWith(u"( -");
  if (Resumido) {
    if (inicial) return PrimeiraMaiuscula(Vendedor.isEmpty() ? QStringLiteral("Dinheiro") : Vendedor);
    if (entrada || saida || Vendedor.contains(u"SANGRIA")) return PrimeiraMaiuscula(Vendedor);
    return PrimeiraMaiuscula(FormaPagamento);
  }
  if (Vendedor.contains(u"SANGRIA")) return QStringLiteral("( - ) SANGRIA");
  // The change is money of the sales handed back: it is counted with the form
  // it left in, the cash of the sales.
  if (FormaPagamento == u"( - ) Troco") return Vendedor.isEmpty() ? QStringLiteral("DINHEIRO") : Vendedor;
  if (inicial) return QStringLiteral("CAIXA INICIAL");
  if (entrada) return QStringLiteral("( + ) ENTRADAS");
  if (saida) return QStringLiteral("( - ) RETIRADAS");
  return FormaPagamento;
}

ResultadoFechamento MontaFechamento(const SessaoPrograma& Sessao, const PeriodoFechamento& Periodo, bool Resumido,
                                    const std::function<void(int, int)>& Progresso) {
  const PeriodoFechamento& p = Periodo;
  TZConnection* c = Sessao.Rede;
  // A day with its hours left blank runs from its midnight to its last minute.
  const auto digitado = [](const QString& Texto, QTime Hora) {
    const QDate dia = DiaSemHora(Texto);
    return dia.isValid() ? QDateTime(dia, Hora) : MomentoDoPeriodo(Texto);
  };
  const QDateTime inicioDigitado = digitado(p.Inicio, QTime(0, 0)), fimDigitado = digitado(p.Fim, QTime(23, 59));
  const QDate data = MomentoDoPeriodo(p.Data + QStringLiteral(" 00:00")).date();
  if (!inicioDigitado.isValid() || !fimDigitado.isValid() || !data.isValid()) return ResultadoFechamento::SemMovimentos;
  const QString empresa = p.Empresa.isEmpty() ? Sessao.Empresa : p.Empresa;
  ResultadoFechamento resultado = ResultadoFechamento::Feito;
  ExecutaLancamento(
      [&] {
        resultado = ResultadoFechamento::Feito;
        // The period ends with its whole last minute, but never after the
        // moment of the count: what the till does later in that minute belongs
        // to the next period.
        QDateTime fim = p.Fim.trimmed().size() > 16 ? fimDigitado : fimDigitado.addSecs(59);
        const QDateTime agora = MomentoDoPeriodo(AgoraServidor(c).DataHoraTexto);
        if (agora.isValid() && agora < fim) fim = agora;
        // A period typed to start in the minute a closed one ended starts right
        // after it: that closing already counted the start of the minute.
        QDateTime inicio = inicioDigitado;
        ParametrosSql par = caixaFechaOp(p);
        {
          ParametrosSql pf = par;
          pf.append({QStringLiteral("ini"), isoFechaOp(inicio)});
          pf.append({QStringLiteral("ini1"), isoFechaOp(inicio.addSecs(60))});
          TZQuery anterior(c);
          abreFechaOp(
              anterior, c,
              QStringLiteral("select date_format(max(fimturno),'%Y-%m-%d %H:%i:%s') as fim from apurado where") +
                  kFechaOpDoCaixa + QStringLiteral(" and ") + fechadoFechaOp() +
                  QStringLiteral(" and fimturno>=:ini and fimturno<:ini1"),
              pf);
          const QDateTime fimAnterior =
              QDateTime::fromString(recibo::Txt(anterior, QStringLiteral("fim")), kFechaOpIso);
          if (fimAnterior.isValid()) inicio = fimAnterior.addSecs(1);
        }
        par.append({QStringLiteral("ini"), isoFechaOp(inicio)});
        par.append({QStringLiteral("fim"), isoFechaOp(fim)});
        // Any period sharing a moment with this one: a closed one refuses it,
        // open ones are discarded and counted anew here. Read under lock: a
        // period another workstation is closing right now is waited for and
        // seen closed, never deleted with its count.
        TZQuery sobrepostos(c);
        abreFechaOp(sobrepostos, c,
                               QStringLiteral("select recno,empresa,numerocaixa,operador,date_format(inicioturno,'%Y-%m-%d "
                                              "%H:%i:%s') as inicio,") +
                                   fechadoFechaOp() + QStringLiteral(" as fechado from apurado where") +
                                   kFechaOpDoCaixa +
                                   QStringLiteral(" and inicioturno<=:fim and fimturno>=:ini for update"),
                               par);
        for (sobrepostos.First(); !sobrepostos.Eof(); sobrepostos.Next())
          if (recibo::Num(sobrepostos, QStringLiteral("fechado")) != 0) {
            resultado = ResultadoFechamento::PeriodoFechado;
            return;
          }
        for (sobrepostos.First(); !sobrepostos.Eof(); sobrepostos.Next()) {
          // Its movements are counted anew: their marks go with it.
          executaFechaOp(QStringLiteral("update caixa set ApuradoTurno=null where Operador=:op and NumeroCaixa=:cx and "
                                        "ApuradoTurno=:d"),
                         {{QStringLiteral("op"), recibo::Txt(sobrepostos, QStringLiteral("operador"))},
                          {QStringLiteral("cx"), recibo::Txt(sobrepostos, QStringLiteral("numerocaixa"))},
                          {QStringLiteral("d"), recibo::Txt(sobrepostos, QStringLiteral("inicio"))}},
                         c);
          executaFechaOp(QStringLiteral("delete from apurado where recno=:r"),
                               {{QStringLiteral("r"), recibo::Txt(sobrepostos, QStringLiteral("recno"))}}, c);
          executaFechaOp(
              QStringLiteral("delete from apuradodet where empresa=:e and NumeroCaixa=:cx and Operador=:op and "
                             "datahora=:d"),
              {{QStringLiteral("e"), recibo::Txt(sobrepostos, QStringLiteral("empresa"))},
               {QStringLiteral("cx"), recibo::Txt(sobrepostos, QStringLiteral("numerocaixa"))},
               {QStringLiteral("op"), recibo::Txt(sobrepostos, QStringLiteral("operador"))},
               {QStringLiteral("d"), recibo::Txt(sobrepostos, QStringLiteral("inicio"))}},
              c);
        }
        // The movements this closing counts take its mark, under lock: those of
        // the period no closing counted, and those the closing before it left
        // (written in its span but committed after it counted). A sale the till
        // is writing meanwhile is waited for, or comes after and is left to the
        // next closing.
        ParametrosSql pm = par;
        QString periodos = QStringLiteral("DataHoraEmissao>=:ini and DataHoraEmissao<=:fim");
        {
          TZQuery anterior(c);
          abreFechaOp(anterior, c,
                      QStringLiteral("select date_format(a.inicioturno,'%Y-%m-%d %H:%i:%s') as inicio,"
                                     "date_format(a.fimturno,'%Y-%m-%d %H:%i:%s') as fim from apurado a where "
                                     "a.Operador=:op and a.NumeroCaixa=:cx and a.fimturno<:ini and exists (select 1 "
                                     "from caixa m where 1=1") +
                          MovimentoDoFechamento(QStringLiteral("m"), QStringLiteral("a")) +
                          QStringLiteral(") order by a.fimturno desc limit 0,1"),
                      par);
          if (!anterior.IsEmpty()) {
            periodos = u'(' + periodos + QStringLiteral(" or (DataHoraEmissao>=:ai and DataHoraEmissao<=:af))");
            pm.append({QStringLiteral("ai"), recibo::Txt(anterior, QStringLiteral("inicio"))});
            pm.append({QStringLiteral("af"), recibo::Txt(anterior, QStringLiteral("fim"))});
          }
        }
        executaFechaOp(QStringLiteral("update caixa set ApuradoTurno=:ini where") + kFechaOpDoCaixa +
                           QStringLiteral(" and ApuradoTurno is null and ") + periodos + ExclusoesFechamento(),
                       pm, c);
        TZQuery movimentos(c);
        abreFechaOp(movimentos, c,
                               QStringLiteral("select FormaPagamento,Vendedor,Valor,date_format(DataHoraEmissao,'%d/%m/%Y "
                                              "%H:%i:%s') as momento from caixa where ApuradoTurno=:ini and") +
                                   kFechaOpDoCaixa + ExclusoesFechamento() + QStringLiteral(" order by recno"),
                               par);
        const int total = movimentos.RecordCount();
        if (total == 0) {
          resultado = ResultadoFechamento::SemMovimentos;
          return;
        }
        // Rows of the range that the operator never counted go; counted ones keep
        // the operator's values and start the system's side from zero.
        const QString detDoPeriodo =
            QStringLiteral(" where") + kFechaOpDoCaixa + QStringLiteral(" and datahora>=:ini and datahora<=:fim");
        executaFechaOp(QStringLiteral("delete from apuradodet") + detDoPeriodo +
                                 QStringLiteral(" and valoroperadora is null and qtdeoperadora is null"),
                             par, c);
        executaFechaOp(QStringLiteral("update apuradodet set valorsistema=0,qtdesistema=0") + detDoPeriodo, par,
                             c);
        // The movements summed per group, in the order the groups first appear; a
        // group named apart only in case, accents or trailing blanks is the same
        // row of apuradodet to the database ("CARTAO", "Cartão ").
        QList<GrupoFechaOp> grupos;
        GruposComoBanco indice;
        QString abertura;
        int posicao = 0;
        if (Progresso) Progresso(0, total);
        for (movimentos.First(); !movimentos.Eof(); movimentos.Next()) {
          const QString forma = recibo::Txt(movimentos, QStringLiteral("formapagamento"));
          const QString grupo = GrupoFechamento(forma, recibo::Txt(movimentos, QStringLiteral("vendedor")), Resumido);
          if (forma == u" CAIXA INICIAL") abertura = recibo::Txt(movimentos, QStringLiteral("momento"));
          const int g = indice.Grupo(grupo);
          if (g == grupos.size()) grupos.append({grupo, Currency(), 0});
          grupos[g].valor += Currency(recibo::Num(movimentos, QStringLiteral("valor")));
          grupos[g].qtde += 1;
          if (Progresso) Progresso(++posicao, total);
        }
        // Each group onto the period's row of its name, or a new row.
        TZQuery existentes(c);
        abreFechaOp(existentes, c,
                               QStringLiteral("select recno,formapagamento,valoroperadora,qtdeoperadora from apuradodet") +
                                   detDoPeriodo + QStringLiteral(" order by recno"),
                               par);
        struct Existente {
          QString recno;
          Currency valorOperadora;
          double qtdeOperadora = 0;
        };
        QHash<QString, Existente> porForma;
        for (existentes.First(); !existentes.Eof(); existentes.Next()) {
          const QString forma = ChaveComoBanco(recibo::Txt(existentes, QStringLiteral("formapagamento")));
          if (!porForma.contains(forma))
            porForma.insert(forma, {recibo::Txt(existentes, QStringLiteral("recno")),
                                    Currency(recibo::Num(existentes, QStringLiteral("valoroperadora"))),
                                    recibo::Num(existentes, QStringLiteral("qtdeoperadora"))});
        }
        for (const GrupoFechaOp& g : grupos) {
          const auto e = porForma.constFind(ChaveComoBanco(g.nome));
          if (e == porForma.constEnd()) {
            executaFechaOp(
                QStringLiteral("insert into apuradodet (empresa,data,datahora,numerocaixa,operador,valorsistema,"
                               "qtdesistema,formapagamento) values (:e,:dia,:ini,:cx,:op,:v,:n,:g)"),
                par + ParametrosSql{{QStringLiteral("e"), empresa},
                                    {QStringLiteral("dia"), data},
                                    {QStringLiteral("v"), double(g.valor)},
                                    {QStringLiteral("n"), g.qtde},
                                    {QStringLiteral("g"), g.nome}},
                c);
            continue;
          }
          ParametrosSql pr{{QStringLiteral("r"), e->recno},
                           {QStringLiteral("v"), double(g.valor)},
                           {QStringLiteral("n"), g.qtde}};
          QString sets = QStringLiteral("valorsistema=:v,qtdesistema=:n");
          Currency diferenca;
          bool temDiferenca = false;
          if (e->valorOperadora > Currency()) {
            diferenca = g.valor - e->valorOperadora;
            temDiferenca = true;
          }
          if (!Resumido) {
            if (e->qtdeOperadora > 0) {
              sets += QStringLiteral(",qtdediferenca=:qd");
              pr.append({QStringLiteral("qd"), g.qtde - e->qtdeOperadora});
            }
            if (g.nome.contains(u"SANGRIA")) {
              const Currency absSistema = g.valor < Currency() ? -g.valor : g.valor;
              const Currency absOperadora = e->valorOperadora < Currency() ? -e->valorOperadora : e->valorOperadora;
              diferenca = absSistema - absOperadora;
              temDiferenca = true;
            }
          }
          if (temDiferenca) {
            sets += QStringLiteral(",valordiferenca=:vd");
            pr.append({QStringLiteral("vd"), double(diferenca)});
          }
          executaFechaOp(QStringLiteral("update apuradodet set ") + sets + QStringLiteral(" where recno=:r"), pr,
                               c);
        }
        // The period's row with the sum of its groups: rows the discard did not
        // reach in the range count too.
        TZQuery soma(c);
        abreFechaOp(soma, c,
                               QStringLiteral("select coalesce(sum(valorsistema),0) as total, coalesce(sum(case when "
                                              "formapagamento='( - ) SANGRIA' then valorsistema else 0 end),0) as "
                                              "sangria from apuradodet") +
                                   detDoPeriodo,
                               par);
        executaFechaOp(
            QStringLiteral("insert into apurado (empresa,data,inicioturno,fimturno,operador,numerocaixa,abertura,"
                           "saldosistema,apuradovalor) values (:e,:dia,:ini,:fim,:op,:cx,:ab,:s,:av)"),
            par + ParametrosSql{{QStringLiteral("e"), empresa},
                                {QStringLiteral("dia"), data},
                                {QStringLiteral("ab"), abertura.isEmpty()
                                                           ? QVariant()
                                                           : QVariant(isoFechaOp(MomentoDoPeriodo(abertura)))},
                                {QStringLiteral("s"), double(Currency(recibo::Num(soma, QStringLiteral("total"))))},
                                {QStringLiteral("av"),
                                 Resumido ? QVariant()
                                          : QVariant(-double(Currency(recibo::Num(soma, QStringLiteral("sangria")))))}},
            c);
      },
      c);
  return resultado;
}

QString TextoPeriodoFechado(const QString& Apelido) {
  return Apelido + QStringLiteral(", existe um período nessa faixa que já foi lançada verifique !!!");
}

QString TextoSemMovimentos(const QString& Apelido) {
  return Apelido + QStringLiteral(", não existem lançamentos para as especificações definidas verifique !!!");
}

QString SqlFechamentosAbertos(const QString& Operador) {
  return QStringLiteral("select * from apurado where ") + QStringLiteral("Operador=") + q(Operador) +
         QStringLiteral(" and (fechamento is null or fechamento=") + q(QString()) + QStringLiteral(")") +
         QStringLiteral(" order by data desc");
}
