#include "pos/CxGeralFechaCaixaOperadorRegras.h"

#include <QHash>
#include <QList>

#include "app/core/FrmVariaveis.h"
#include "common/core/TextoComoBanco.h"
#include "common/core/UntFuncoesGenericas.h"
#include "db/KvConnect.h"
#include "db/UntFuncoesSql.h"
#include "db/UntFuncoesSql_Lancamento.h"
#include "platform/KvBancoQuery.h"
#include "pos/CxCaixaImpComum.h"

namespace {
using sqltexto::q;
using sqltexto::n;

// The operator and till of a period.
QString doCaixa(const PeriodoFechamento& p) {
  return QStringLiteral(" Operador=") + q(p.Operador) + QStringLiteral(" and NumeroCaixa=") + q(p.Caixa);
}
// Start and end as SQL date-times; the end with its whole minute when Inteiro.
QString inicioSql(const PeriodoFechamento& p) { return DataHoraSql(p.Inicio.left(16) + QStringLiteral(":00")); }
QString fimSql(const PeriodoFechamento& p, bool inteiro) {
  return DataHoraSql(p.Fim.left(16) + (inteiro ? QStringLiteral(":59") : QStringLiteral(":00")));
}
const char* const kMinuto = "%d/%m/%Y %H:%i";

struct Grupo {
  QString nome;
  double valor = 0;
  int qtde = 0;
};
}  // namespace

QString ExclusoesFechamento() {
  // The change handed back stays in: it left the till's cash, as the till's
  // balance per form and the balance of a withdrawal count it.
  return QStringLiteral(
      " and left(coalesce(Documento,''),4)<>'CV -' and coalesce(Documento,'') not like '%CV(%'"
      " and coalesce(FormaPagamento,'')<>'( # ) Troca de Mercadoria'");
}

PeriodoFechamento PeriodoSugerido(const QString& Data, const QString& Caixa, const QString& Operador,
                                  const QString& Agora, bool Sugere) {
  PeriodoFechamento p{Data, Caixa, Operador, Data + QStringLiteral(" 00:00"), Agora.left(16)};
  if (!Sugere) return p;
  const recibo::Registro fechado(
      &KvDb->Rede, QStringLiteral("select fimturno from apurado where Data=") + DataSql(Data) + QStringLiteral(" and") +
                       doCaixa(p) + QStringLiteral(" and fechamento is not null order by fechamento desc limit 0,1"));
  QString depois;
  if (fechado.Existe()) {
    // The closed period counted its whole last minute: the next starts after it.
    depois = QStringLiteral(" and DataHoraEmissao>=date_add((select fimturno from apurado where Data=") +
             DataSql(Data) + QStringLiteral(" and") + doCaixa(p) +
             QStringLiteral(" and fechamento is not null order by fechamento desc limit 0,1),interval 1 minute)");
  } else {
    depois = QStringLiteral(
        " and not exists (select 1 from apurado a where a.Operador=c.Operador and "
        "a.NumeroCaixa=c.NumeroCaixa and a.fechamento is not null and c.DataHoraEmissao>=a.inicioturno and "
        "c.DataHoraEmissao<date_add(a.fimturno,interval 1 minute))");
  }
  const recibo::Registro span(
      &KvDb->Rede, QStringLiteral("select date_format(min(DataHoraEmissao),'") + QLatin1String(kMinuto) +
                       QStringLiteral("') as inicio,date_format(max(DataHoraEmissao),'") + QLatin1String(kMinuto) +
                       QStringLiteral("') as fim from caixa c where") + doCaixa(p) + ExclusoesFechamento() + depois);
  if (!span[QStringLiteral("inicio")].isEmpty()) {
    p.Inicio = span[QStringLiteral("inicio")];
    p.Fim = span[QStringLiteral("fim")];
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

ResultadoFechamento MontaFechamento(const PeriodoFechamento& Periodo, bool Resumido,
                                    const std::function<void(int, int)>& Progresso) {
  const PeriodoFechamento& p = Periodo;
  const QString inicio = inicioSql(p), fim = fimSql(p, false), fimInteiro = fimSql(p, true);
  const QString detDoPeriodo = QStringLiteral(" where") + doCaixa(p) + QStringLiteral(" and datahora>=") + inicio +
                               QStringLiteral(" and datahora<=") + fim;
  ResultadoFechamento resultado = ResultadoFechamento::Feito;
  ExecutaLancamento([&] {
    resultado = ResultadoFechamento::Feito;
    // A period overlapping a closed one is refused; an open one is counted anew.
    const recibo::Registro sobreposto(
        &KvDb->Rede,
        QStringLiteral("select empresa,numerocaixa,operador,date_format(inicioturno,'%Y-%m-%d %H:%i:%s') as inicio,"
                       "fechamento from apurado where Data=") +
            DataSql(p.Data) + QStringLiteral(" and") + doCaixa(p) + QStringLiteral(" and ((inicioturno>=") + inicio +
            QStringLiteral(" and inicioturno<=") + fim + QStringLiteral(") or (fimturno>=") + inicio +
            QStringLiteral(" and fimturno<=") + fim + QStringLiteral(")) order by recno limit 0,1"));
    if (sobreposto.Existe() && !sobreposto[QStringLiteral("fechamento")].trimmed().isEmpty()) {
      resultado = ResultadoFechamento::PeriodoFechado;
      return;
    }
    if (sobreposto.Existe()) {
      const QString chave = QStringLiteral(" where empresa=") + q(sobreposto[QStringLiteral("empresa")]) +
                            QStringLiteral(" and NumeroCaixa=") + q(sobreposto[QStringLiteral("numerocaixa")]) +
                            QStringLiteral(" and Operador=") + q(sobreposto[QStringLiteral("operador")]);
      const QString momento = q(sobreposto[QStringLiteral("inicio")]);
      ExecutaSql(QStringLiteral("delete from apurado") + chave + QStringLiteral(" and inicioturno=") + momento);
      ExecutaSql(QStringLiteral("delete from apuradodet") + chave + QStringLiteral(" and datahora=") + momento);
    }
    TZQuery movimentos(&KvDb->Rede);
    AbreConsulta(&movimentos, &KvDb->Rede,
                 QStringLiteral("select FormaPagamento,Vendedor,Valor,date_format(DataHoraEmissao,'%d/%m/%Y "
                                "%H:%i:%s') as momento from caixa where DataHoraEmissao>=") +
                     inicio + QStringLiteral(" and DataHoraEmissao<=") + fimInteiro + QStringLiteral(" and") +
                     doCaixa(p) + ExclusoesFechamento());
    const int total = movimentos.RecordCount();
    if (total == 0) {
      resultado = ResultadoFechamento::SemMovimentos;
      return;
    }
    // Rows of the range that the operator never counted go; counted ones keep
    // the operator's values and start the system's side from zero.
    ExecutaSql(QStringLiteral("delete from apuradodet") + detDoPeriodo +
               QStringLiteral(" and valoroperadora is null and qtdeoperadora is null"));
    ExecutaSql(QStringLiteral("update apuradodet set valorsistema=0,qtdesistema=0") + detDoPeriodo);
    // The movements summed per group, in the order the groups first appear; a
    // group named apart only in case, accents or trailing blanks is the same
    // row of apuradodet to the database ("CARTAO", "Cartão ").
    QList<Grupo> grupos;
    GruposComoBanco indice;
    QString abertura;
    int posicao = 0;
    if (Progresso) Progresso(0, total);
    for (movimentos.First(); !movimentos.Eof(); movimentos.Next()) {
      const QString forma = recibo::Txt(movimentos, QStringLiteral("formapagamento"));
      const QString grupo = GrupoFechamento(forma, recibo::Txt(movimentos, QStringLiteral("vendedor")), Resumido);
      if (forma == u" CAIXA INICIAL") abertura = recibo::Txt(movimentos, QStringLiteral("momento"));
      const int g = indice.Grupo(grupo);
      if (g == grupos.size()) grupos.append({grupo});
      grupos[g].valor += recibo::Num(movimentos, QStringLiteral("valor"));
      grupos[g].qtde += 1;
      if (Progresso) Progresso(++posicao, total);
    }
    // Each group onto the period's row of its name, or a new row.
    TZQuery existentes(&KvDb->Rede);
    AbreConsulta(&existentes, &KvDb->Rede,
                 QStringLiteral("select recno,formapagamento,valoroperadora,qtdeoperadora from apuradodet") +
                     detDoPeriodo + QStringLiteral(" order by recno"));
    struct Existente {
      QString recno;
      double valorOperadora = 0, qtdeOperadora = 0;
    };
    QHash<QString, Existente> porForma;
    for (existentes.First(); !existentes.Eof(); existentes.Next()) {
      const QString forma = ChaveComoBanco(recibo::Txt(existentes, QStringLiteral("formapagamento")));
      if (!porForma.contains(forma))
        porForma.insert(forma, {recibo::Txt(existentes, QStringLiteral("recno")),
                                recibo::Num(existentes, QStringLiteral("valoroperadora")),
                                recibo::Num(existentes, QStringLiteral("qtdeoperadora"))});
    }
    QStringList novos;
    for (const Grupo& g : grupos) {
      const auto e = porForma.constFind(ChaveComoBanco(g.nome));
      if (e == porForma.constEnd()) {
        novos << u'(' + q(EmpresaLogada) + u',' + DataSql(p.Data) + u',' + inicio + u',' + q(p.Caixa) + u',' +
                     q(p.Operador) + u',' + n(g.valor) + u',' + QString::number(g.qtde) + u',' + q(g.nome) + u')';
        continue;
      }
      QString sets =
          QStringLiteral("valorsistema=") + n(g.valor) + QStringLiteral(",qtdesistema=") + QString::number(g.qtde);
      if (e->valorOperadora > 0) sets += QStringLiteral(",valordiferenca=") + n(g.valor - e->valorOperadora);
      if (!Resumido) {
        if (e->qtdeOperadora > 0)
          sets += QStringLiteral(",qtdediferenca=") + QString::number(g.qtde - e->qtdeOperadora);
        if (g.nome.contains(u"SANGRIA"))
          sets += QStringLiteral(",valordiferenca=") + n(ValorAbsoluto(g.valor) - ValorAbsoluto(e->valorOperadora));
      }
      ExecutaSql(QStringLiteral("update apuradodet set ") + sets + QStringLiteral(" where recno=") + q(e->recno));
    }
    if (!novos.isEmpty())
      ExecutaSql(QStringLiteral("insert into apuradodet (empresa,data,datahora,numerocaixa,operador,valorsistema,"
                                "qtdesistema,formapagamento) values ") +
                 novos.join(u','));
    // The period's row with the sum of its groups.
    const recibo::Registro soma(&KvDb->Rede, QStringLiteral("select coalesce(sum(valorsistema),0) as total, "
                                                            "coalesce(sum(case when formapagamento='( - ) SANGRIA' "
                                                            "then valorsistema else 0 end),0) as sangria, "
                                                            "count(*) as linhas from apuradodet") +
                                                 detDoPeriodo);
    if (soma.Num(QStringLiteral("linhas")) <= 0) return;
    const recibo::Registro periodo(&KvDb->Rede, QStringLiteral("select recno from apurado where") + doCaixa(p) +
                                                    QStringLiteral(" and inicioturno=") + inicio +
                                                    QStringLiteral(" and fimturno=") + fim +
                                                    QStringLiteral(" limit 0,1"));
    QString recno = periodo[QStringLiteral("recno")];
    if (!periodo.Existe()) {
      ExecutaSql(QStringLiteral("insert into apurado (empresa,data,inicioturno,fimturno,operador,numerocaixa,abertura,"
                                "saldosistema) values (") +
                 q(EmpresaLogada) + u',' + DataSql(p.Data) + u',' + inicio + u',' + fim + u',' + q(p.Operador) + u',' +
                 q(p.Caixa) + u',' + DataHoraSql(abertura) + u',' + n(soma.Num(QStringLiteral("total"))) + u')');
      recno =
          recibo::Registro(&KvDb->Rede, QStringLiteral("select last_insert_id() as recno"))[QStringLiteral("recno")];
    } else {
      ExecutaSql(QStringLiteral("update apurado set saldosistema=") + n(soma.Num(QStringLiteral("total"))) +
                 QStringLiteral(" where recno=") + q(recno));
    }
    if (!Resumido)
      ExecutaSql(QStringLiteral("update apurado set apuradovalor=") + n(-soma.Num(QStringLiteral("sangria"))) +
                 QStringLiteral(" where recno=") + q(recno));
  });
  return resultado;
}

QString TextoPeriodoFechado() {
  return ApelidoLogado + QStringLiteral(", existe um período nessa faixa que já foi lançada verifique !!!");
}

QString TextoSemMovimentos() {
  return ApelidoLogado + QStringLiteral(", não existem lançamentos para as especificações definidas verifique !!!");
}

QString SqlFechamentosAbertos(const QString& Operador) {
  return QStringLiteral("select * from apurado where ") + QStringLiteral("Operador=") + q(Operador) +
         QStringLiteral(" and (fechamento is null or fechamento=") + q(QString()) + QStringLiteral(")") +
         QStringLiteral(" order by data desc");
}
