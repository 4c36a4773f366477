#include "organizer/OrganizadorAlerta.h"

#include "common/core/UntFuncoesGenericas_Data.h"
#include "db/UntFuncoesSql_Lancamento.h"
#include "organizer/OrganizadorSql.h"

namespace {
const QString FormatoAlerta = QStringLiteral("dd/MM/yyyy HH:mm");
// The alert as its box shows it (mask "99/99/9999 99:99", each empty place a
// blank): the day's first place left blank (" 5/01/2028 10:00") is that day; a
// blank inside a number is no moment.
QDateTime leAlerta(const QString& t) {
  const QDateTime a = QDateTime::fromString(t.trimmed(), FormatoAlerta);
  if (a.isValid() || t.size() != 16 || t.at(10) != u' ') return a;
  const QDate d = DataDigitadaDiaMesAno(t.left(10));
  const QTime h = QTime::fromString(t.mid(11), QStringLiteral("HH:mm"));
  return d.isValid() && h.isValid() ? QDateTime(d, h) : QDateTime();
}
// A deadline given as a day alone (00:00) reads as 00:01 of that day, as the panel
// shows and proposes it: the bound the alert is checked against is the same.
QDateTime prazoDoAlerta(const QDateTime& Prazo) {
  return Prazo.isValid() && Prazo.time() == QTime(0, 0) ? Prazo.addSecs(60) : Prazo;
}
}  // namespace

PainelAlerta AbrePainelAlerta(bool PrimeiroAlerta, const QDateTime& PrazoEmVigor, const QString& DataAtual,
                              const QDateTime& Agora) {
  PainelAlerta p;
  p.Titulo = PrimeiroAlerta ? QStringLiteral("Data Hora do Primeiro Alerta") : QStringLiteral("Definição do Alerta");
  const QDateTime prazo = prazoDoAlerta(PrazoEmVigor);
  p.Data = PrimeiroAlerta ? DataAtual : (prazo.isValid() ? prazo.toString(FormatoAlerta) : QString());
  const QDateTime olhada = PrimeiroAlerta ? prazo : leAlerta(p.Data);
  if (!prazo.isValid() || !olhada.isValid()) {
    // No deadline in force: the proposal is three days ahead, under "Prazo".
    p.Data = Agora.addDays(3).toString(FormatoAlerta);
  } else if (olhada < Agora) {
    p.Vencido = true;
    p.Data = Agora.addDays(3).toString(FormatoAlerta);
  }
  return p;
}

QString RecusaAlerta(const QString& Apelido, const QString& Alerta, const QDateTime& PrazoEntrada,
                     const QDateTime& PrazoAtividade, const QDateTime& Agora) {
  const QDateTime a = leAlerta(Alerta);
  const QDateTime prazoEntrada = prazoDoAlerta(PrazoEntrada), prazoAtividade = prazoDoAlerta(PrazoAtividade);
  if (!a.isValid()) return Apelido + QStringLiteral(" data hora do alerta não pode ficar em branco !!!");
  if (a < Agora.addSecs(-Agora.time().second()))
    return Apelido + QStringLiteral(" data hora do alerta do andamento não pode ser menor que a data hora atual !!!");
  if (prazoEntrada.isValid()) {
    if (prazoEntrada > Agora && a > prazoEntrada)
      return Apelido +
             QStringLiteral(" data hora do alerta do andamento não pode ser maior que o prazo do andamento !!!");
  } else if (prazoAtividade.isValid() && prazoAtividade > Agora && a > prazoAtividade) {
    return Apelido + QStringLiteral(" data hora do alerta não pode ser maior que o prazo para solução da atividade !!!");
  }
  return {};
}

QString GravaAlerta(TZConnection* Rede, const QString& Numero, int RecnoEntrada, const QString& Apelido,
                   const QString& Dono, const QString& Alerta) {
  QString recusa;
  const auto momento = [](const QString& t) {
    return QDateTime::fromString(t, QStringLiteral("yyyy-MM-dd HH:mm:ss"));
  };
  ExecutaLancamento(
      [&] {
        recusa.clear();
        // The activity's row held first, as every other posting of its entries
        // holds it, then the entry: their deadlines as they stand now bound the
        // alert, not those the window read (another workstation may have given
        // the entry or the activity a new deadline meanwhile).
        const auto a = LinhasOrganizador(Rede,
                                         QStringLiteral("select ifnull(date_format(prazoconclusao,'%Y-%m-%d %T'),'') "
                                                        "from atendcli where numero=:numero for update"),
                                         {{QStringLiteral("numero"), Numero}});
        const auto e = a.isEmpty() ? QList<QStringList>{}
                                   : LinhasOrganizador(Rede,
                                                       QStringLiteral("select ifnull(date_format(prazo,'%Y-%m-%d "
                                                                      "%T'),'') from andamat where recno=:recno and "
                                                                      "numero=:numero for update"),
                                                       {{QStringLiteral("recno"), RecnoEntrada},
                                                        {QStringLiteral("numero"), Numero}});
        // The entry gone (its activity archived, or the entry deleted, at another
        // workstation since the grid was read): nothing is written.
        if (e.isEmpty()) {
          recusa = Apelido + QStringLiteral(", o acompanhamento de [") + Dono +
                   QStringLiteral("] foi arquivado ou excluído em outra estação: o alerta não foi gravado !!!");
          return;
        }
        const QDateTime agora =
            momento(LinhasOrganizador(Rede, QStringLiteral("select date_format(now(),'%Y-%m-%d %T')")).value(0).value(0));
        recusa = RecusaAlerta(Apelido, Alerta, momento(e.first().value(0)), momento(a.first().value(0)), agora);
        if (!recusa.isEmpty()) return;
        ExecutaSqlLancamento(
            QStringLiteral("update andamat set ciente=ifnull(ciente,now()),alerta=:alerta where recno=:recno"),
            {{QStringLiteral("alerta"), leAlerta(Alerta).toString(QStringLiteral("yyyy-MM-dd HH:mm:00"))},
             {QStringLiteral("recno"), RecnoEntrada}},
            Rede);
      },
      Rede);
  return recusa;
}
