#include "pos/CxGeralFechaCaixaMaeRegras.h"

#include <QDate>
#include <QList>

#include "app/core/FrmVariaveis.h"
#include "common/SessaoPrograma.h"
#include "common/core/TextoComoBanco.h"
#include "common/core/UntFuncoesGenericas.h"
#include "db/UntFuncoesSql.h"
#include "db/UntFuncoesSql_Lancamento.h"
#include "platform/KvBancoQuery.h"
#include "pos/CxCaixaImpComum.h"
#include "pos/CxGeralFechaCaixaOperadorRegras.h"
#include "pos/CxGeralFechaCaixaSupervisorRegras.h"

namespace {
using sqltexto::q;
using sqltexto::n;
const QString kTotal = QStringLiteral("TOTAL");
const char* const kIso = "%Y-%m-%d %H:%i:%s";

// A bound typed as a day with its hours left blank (the button presets the
// working day so) is that whole day: its midnight as the start, its last second
// as the end; one typed to the minute is that moment, the end's minute whole.
QString limiteMaeSql(const QString& Texto, bool Fim) {
  const QDate dia = DiaSemHora(Texto);
  if (dia.isValid())
    return q(dia.toString(QStringLiteral("yyyy-MM-dd")) +
             (Fim ? QStringLiteral(" 23:59:59") : QStringLiteral(" 00:00:00")));
  return Fim ? FimDoMinutoSql(Texto) : DataHoraSql(Texto);
}

struct FechamentoMae {
  QString empresa, data, inicio, fim;  // inicio and fim 'yyyy-mm-dd hh:mm:ss'
};

// Read under lock, as the build's first statement: a second workstation
// building the same period waits here until the first one's build is stored,
// and its own reads below then see it (read plainly first, they would see the
// period as it was before, and add a second row of each company).
QList<FechamentoMae> fechamentos(TZConnection* rede, const QString& inicio, const QString& fim) {
  TZQuery a(rede);
  AbreConsulta(&a, rede,
               QStringLiteral("select empresa,date_format(data,'%Y-%m-%d') as dia,date_format(inicioturno,'") +
                   QLatin1String(kIso) + QStringLiteral("') as inicio,date_format(fimturno,'") + QLatin1String(kIso) +
                   QStringLiteral("') as fim from apurado where inicioturno>=") + inicio +
                   QStringLiteral(" and fimturno<=") + fim + QStringLiteral(" order by data,empresa,recno for update"));
  QList<FechamentoMae> l;
  for (a.First(); !a.Eof(); a.Next())
    l.append({recibo::Txt(a, QStringLiteral("empresa")), recibo::Txt(a, QStringLiteral("dia")),
              recibo::Txt(a, QStringLiteral("inicio")), recibo::Txt(a, QStringLiteral("fim"))});
  return l;
}

// Adds the forms of the operator closings of a span (of one company, or of
// all) into the mother row of Empresa for that span.
void somaFormas(TZConnection* rede, const QString& empresaMae, const QString& data, const QString& inicio,
                const QString& condicaoOrigem) {
  TZQuery det(rede);
  AbreConsulta(&det, rede,
               QStringLiteral("select formapagamento,qtdesistema,valorsistema from apuradodet where Datahora=") +
                   q(inicio) + condicaoOrigem + QStringLiteral(" order by recno"));
  // Each form once, as the database finds its row of apuradomaedet: count, value.
  GruposComoBanco ordem;
  QList<QPair<double, double>> formas;
  double saldo = 0, apurado = 0;
  for (det.First(); !det.Eof(); det.Next()) {
    const QString forma = recibo::Txt(det, QStringLiteral("formapagamento"));
    const double valor = recibo::Num(det, QStringLiteral("valorsistema"));
    const int g = ordem.Grupo(forma);
    if (g == formas.size()) formas.append({0, 0});
    auto& f = formas[g];
    f.first += recibo::Num(det, QStringLiteral("qtdesistema"));
    f.second += valor;
    saldo += valor;
    if (forma.contains(u"( - )")) apurado += ValorAbsoluto(valor);
  }
  const QString chave =
      QStringLiteral(" where Datahora=") + q(inicio) + QStringLiteral(" and Empresa=") + q(empresaMae);
  for (int g = 0; g < ordem.Tamanho(); ++g) {
    const QString& forma = ordem.Nome(g);
    const auto& f = formas[g];
    const recibo::Registro existe(rede, QStringLiteral("select recno from apuradomaedet") + chave +
                                            QStringLiteral(" and formapagamento=") + q(forma) +
                                            QStringLiteral(" limit 0,1"));
    if (existe.Existe())
      ExecutaSql(QStringLiteral("update apuradomaedet set qtdesistema=coalesce(qtdesistema,0)+") + n(f.first) +
                     QStringLiteral(",valorsistema=coalesce(valorsistema,0)+") + n(f.second) +
                     QStringLiteral(" where recno=") + q(existe[QStringLiteral("recno")]),
                 rede);
    else
      ExecutaSql(QStringLiteral("insert into apuradomaedet (empresa,data,datahora,formapagamento,qtdesistema,"
                                "valorsistema) values (") +
                     q(empresaMae) + u',' + q(data) + u',' + q(inicio) + u',' + q(forma) + u',' + n(f.first) + u',' +
                     n(f.second) + u')',
                 rede);
  }
  ExecutaSql(QStringLiteral("update apuradomae set saldosistema=coalesce(saldosistema,0)+") + n(saldo) +
                 QStringLiteral(",apuradovalor=abs(coalesce(apuradovalor,0))+") + n(apurado) +
                 QStringLiteral(" where inicioturno=") + q(inicio) + QStringLiteral(" and Empresa=") + q(empresaMae),
             rede);
}
}  // namespace

void MontaCaixaMae(TZConnection* Rede, const QString& Inicio, const QString& Fim, const QString& Abertura,
                   const std::function<void(int, int)>& Progresso) {
  TZConnection* rede = Rede;
  // The closings end at the second they were counted: the period's end minute
  // holds every one that ended in it.
  const QString inicio = limiteMaeSql(Inicio, false), fim = limiteMaeSql(Fim, true);
  ExecutaLancamento(
      [&] {
        const QList<FechamentoMae> lista = fechamentos(rede, inicio, fim);
        const auto passo = [&](int i) {
          if (Progresso) Progresso(i, lista.size());
        };
        // A mother row is told by its company and the start of its shift, the key
        // its forms are tied by: closings of one company that start together (the
        // whole day, from 00:00, when the shift is not asked) share one row, whose
        // end is the latest of theirs. Looking rows up by the span instead would
        // give such closings a row each over the same forms, and add them twice.
        const auto estende = [rede](const QString& recno, const QString& fimTurno) {
          ExecutaSql(QStringLiteral("update apuradomae set fimturno=") + q(fimTurno) + QStringLiteral(" where recno=") +
                         q(recno) + QStringLiteral(" and fimturno<") + q(fimTurno),
                     rede);
        };
        // Pass 1: the "TOTAL" rows of the starts and the unsupervised company rows
        // start anew.
        int i = 0;
        for (const FechamentoMae& f : lista) {
          ExecutaSql(QStringLiteral("delete from apuradomae where inicioturno=") + q(f.inicio) +
                         QStringLiteral(" and empresa=") + q(kTotal),
                     rede);
          ExecutaSql(QStringLiteral("delete from apuradomaedet where datahora=") + q(f.inicio) +
                         QStringLiteral(" and empresa=") + q(kTotal),
                     rede);
          const recibo::Registro aberta(rede, QStringLiteral("select recno from apuradomae where inicioturno=") +
                                                  q(f.inicio) + QStringLiteral(" and Empresa=") + q(f.empresa) +
                                                  QStringLiteral(" and (supervisao is null or supervisao=") +
                                                  q(QString()) + QStringLiteral(") limit 0,1 for update"));
          if (aberta.Existe()) {
            ExecutaSql(QStringLiteral("delete from apuradomae where inicioturno=") + q(f.inicio) +
                           QStringLiteral(" and empresa=") + q(f.empresa) +
                           QStringLiteral(" and (supervisao is null or supervisao='')"),
                       rede);
            ExecutaSql(QStringLiteral("delete from apuradomaedet where datahora=") + q(f.inicio) +
                           QStringLiteral(" and empresa=") + q(f.empresa),
                       rede);
          }
          passo(++i);
        }
        // Pass 2: one row per company and start with the forms of its closings.
        i = 0;
        for (const FechamentoMae& f : lista) {
          const recibo::Registro mae(rede, QStringLiteral("select recno,supervisao from apuradomae where "
                                                          "inicioturno=") +
                                               q(f.inicio) + QStringLiteral(" and Empresa=") + q(f.empresa) +
                                               QStringLiteral(" limit 0,1 for update"));
          if (!mae.Existe()) {
            ExecutaSql(QStringLiteral("insert into apuradomae (abertura,empresa,data,inicioturno,fimturno,saldosistema,"
                                      "apuradovalor) values (") +
                           DataHoraSql(Abertura) + u',' + q(f.empresa) + u',' + q(f.data) + u',' + q(f.inicio) + u',' +
                           q(f.fim) + QStringLiteral(",0,0)"),
                       rede);
            // Several closings of the company from that start add up into its row.
            somaFormas(rede, f.empresa, f.data, f.inicio, QStringLiteral(" and Empresa=") + q(f.empresa));
          } else if (mae[QStringLiteral("supervisao")].trimmed().isEmpty()) {
            estende(mae[QStringLiteral("recno")], f.fim);
          }
          passo(++i);
        }
        // Pass 3: one "TOTAL" row per start.
        i = 0;
        for (const FechamentoMae& f : lista) {
          const recibo::Registro total(rede, QStringLiteral("select recno from apuradomae where inicioturno=") +
                                                 q(f.inicio) + QStringLiteral(" and Empresa=") + q(kTotal) +
                                                 QStringLiteral(" limit 0,1"));
          if (!total.Existe())
            ExecutaSql(QStringLiteral("insert into apuradomae (abertura,empresa,data,inicioturno,fimturno,saldosistema,"
                                      "apuradovalor) values (") +
                           DataHoraSql(Abertura) + u',' + q(kTotal) + u',' + q(f.data) + u',' + q(f.inicio) + u',' +
                           q(f.fim) + QStringLiteral(",0,0)"),
                       rede);
          else estende(total[QStringLiteral("recno")], f.fim);
          passo(++i);
        }
        // Pass 4: the forms of every company into each "TOTAL" row.
        TZQuery totais(rede);
        AbreConsulta(&totais, rede,
                     QStringLiteral("select date_format(data,'%Y-%m-%d') as dia,date_format(inicioturno,'") +
                         QLatin1String(kIso) + QStringLiteral("') as inicio from apuradomae where inicioturno>=") +
                         inicio + QStringLiteral(" and fimturno<=") + fim + QStringLiteral(" and Empresa=") +
                         q(kTotal));
        i = 0;
        for (totais.First(); !totais.Eof(); totais.Next()) {
          somaFormas(rede, kTotal, recibo::Txt(totais, QStringLiteral("dia")),
                     recibo::Txt(totais, QStringLiteral("inicio")), QString());
          if (Progresso) Progresso(++i, totais.RecordCount());
        }
      },
      rede);
}

QString SqlCaixaMae(const QString& Inicio, const QString& Fim) {
  return QStringLiteral("select * from apuradomae where inicioturno>=") + limiteMaeSql(Inicio, false) +
         QStringLiteral(" and fimturno<=") + limiteMaeSql(Fim, true) + QStringLiteral(" order by data desc");
}

QString SqlFormasMae(const QString& Empresa, const QString& InicioTurno) {
  return QStringLiteral("select * from apuradomaedet where empresa=") + q(Empresa) + QStringLiteral(" and datahora=") +
         DataHoraSql(InicioTurno) + QStringLiteral(" order by formapagamento");
}

QString SupervisionaMae(const SessaoPrograma& Sessao, const QString& Recno, const QString& DataHora,
                        const QString& Supervisor, QString* Recusa) {
  TZConnection* rede = Sessao.Rede;
  QString pendente, recusa;
  ExecutaLancamento(
      [&] {
        pendente.clear();
        recusa.clear();
        const recibo::Registro m(
            rede, QStringLiteral("select empresa,saldosistema,saldooperadora,supervisao,date_format(inicioturno,'") +
                      QLatin1String(kIso) + QStringLiteral("') as inicio from apuradomae where recno=") + q(Recno) +
                      QStringLiteral(" for update"));
        if (!m.Existe()) {
          recusa = TextoMaeRefeita(Sessao.Apelido());
          return;
        }
        if (!m[QStringLiteral("supervisao")].trimmed().isEmpty()) {
          recusa = TextoMaeFechada(Sessao.Apelido());
          return;
        }
        pendente = recibo::Registro(rede, QStringLiteral("select recno from apuradomaedet where empresa=") +
                                              q(m[QStringLiteral("empresa")]) + QStringLiteral(" and datahora=") +
                                              q(m[QStringLiteral("inicio")]) +
                                              QStringLiteral(" and valoroperadora is null order by "
                                                             "formapagamento limit 0,1"))[QStringLiteral("recno")];
        if (!pendente.isEmpty()) return;
        ExecutaSql(
            QStringLiteral("update apuradomae set diferencavalor=") +
                n(DiferencaFechamento(m.Num(QStringLiteral("saldosistema")), m.Num(QStringLiteral("saldooperadora")))) +
                QStringLiteral(",supervisao=") + DataHoraSql(DataHora) + QStringLiteral(",operadorsupervisor=") +
                q(Supervisor) + QStringLiteral(" where recno=") + q(Recno),
            rede);
      },
      rede);
  if (Recusa) *Recusa = recusa;
  return pendente;
}

QString RecusaGravacaoMae(const SessaoPrograma& Sessao, const QString& Recno) {
  const recibo::Registro m(Sessao.Rede,
                           QStringLiteral("select supervisao from apuradomae where recno=") + q(Recno) +
                               QStringLiteral(" for update"));
  if (!m.Existe()) return TextoMaeRefeita(Sessao.Apelido());
  return m[QStringLiteral("supervisao")].trimmed().isEmpty() ? QString() : TextoMaeFechada(Sessao.Apelido());
}

QString RecusaGravacaoFormaMae(const SessaoPrograma& Sessao, const QString& Empresa, const QString& InicioTurno) {
  const recibo::Registro m(
      Sessao.Rede, QStringLiteral("select supervisao from apuradomae where empresa=:e and inicioturno=:i for update"),
      ParametrosSql{{QStringLiteral("e"), Empresa}, {QStringLiteral("i"), InicioTurno}});
  if (!m.Existe()) return TextoMaeRefeita(Sessao.Apelido());
  return m[QStringLiteral("supervisao")].trimmed().isEmpty() ? QString() : TextoMaeFechada(Sessao.Apelido());
}

QString TextoFormasAConferir(const QString& Apelido) {
  return Apelido + QStringLiteral(" ainda existem lançamentos a serem conferidos !!!");
}

QString TextoMaeFechada(const QString& Apelido) {
  return Apelido + QStringLiteral(" este Caixa Mãe já foi fechado impossível fazer alterações !!!");
}

QString TextoMaeRefeita(const QString& Apelido) {
  return Apelido +
         QStringLiteral(
             " este Caixa Mãe foi montado de novo em outra estação, nada foi gravado, confira-o novamente !!!");
}
