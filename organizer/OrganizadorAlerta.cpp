#include "organizer/OrganizadorAlerta.h"

#include "db/UntFuncoesSql_Lancamento.h"

namespace {
const QString FormatoAlerta = QStringLiteral("dd/MM/yyyy HH:mm");
QDateTime leAlerta(const QString& t) { return QDateTime::fromString(t.trimmed(), FormatoAlerta); }
}  // namespace

PainelAlerta AbrePainelAlerta(bool PrimeiroAlerta, const QDateTime& PrazoEmVigor, const QString& DataAtual,
                              const QDateTime& Agora) {
  PainelAlerta p;
  p.Titulo = PrimeiroAlerta ? QStringLiteral("Data Hora do Primeiro Alerta") : QStringLiteral("Definição do Alerta");
  QDateTime prazo = PrazoEmVigor;
  if (prazo.isValid() && prazo.time() == QTime(0, 0)) prazo = prazo.addSecs(60);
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
  if (!a.isValid()) return Apelido + QStringLiteral(" data hora do alerta não pode ficar em branco !!!");
  if (a < Agora.addSecs(-Agora.time().second()))
    return Apelido + QStringLiteral(" data hora do alerta do andamento não pode ser menor que a data hora atual !!!");
  if (PrazoEntrada.isValid()) {
    if (PrazoEntrada > Agora && a > PrazoEntrada)
      return Apelido +
             QStringLiteral(" data hora do alerta do andamento não pode ser maior que o prazo do andamento !!!");
  } else if (PrazoAtividade.isValid() && PrazoAtividade > Agora && a > PrazoAtividade) {
    return Apelido + QStringLiteral(" data hora do alerta não pode ser maior que o prazo para solução da atividade !!!");
  }
  return {};
}

bool GravaAlerta(TZConnection* Rede, int RecnoEntrada, const QString& Alerta) {
  // The entry gone (its activity archived, or the entry deleted, at another
  // workstation since the grid was read) counts no row: nothing is written.
  return ExecutaSqlLancamentoContando(
             QStringLiteral("update andamat set ciente=ifnull(ciente,now()),alerta=:alerta where recno=:recno"),
             {{QStringLiteral("alerta"), leAlerta(Alerta).toString(QStringLiteral("yyyy-MM-dd HH:mm:00"))},
              {QStringLiteral("recno"), RecnoEntrada}},
             Rede) > 0;
}
