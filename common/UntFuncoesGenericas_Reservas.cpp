#include "common/UntFuncoesGenericas_Reservas.h"

#include <QThread>

#include "app/core/FrmVariaveis.h"
#include "app/core/FrmVariaveis_Configuracao.h"
#include "common/core/UntFuncoesGenericas.h"
#include "db/KvConnect.h"
#include "db/TabelaTrabalho.h"
#include "db/TravaRede.h"
#include "db/UntFuncoesGenericas_Contador.h"
#include "db/UntFuncoesSql.h"
#include "db/UntFuncoesSql_Lancamento.h"
#include "platform/KvBancoConexao.h"
#include "platform/KvBancoQuery.h"

namespace {

AnuncioReserva& anuncioReserva() {
  static AnuncioReserva a;
  return a;
}

// An item d of vendadet that belongs to a reservation still open.
constexpr const char* ItemDeReservaAberta =
    "d.tipo='H' and exists (select 1 from venda v where v.empresa=d.empresa and v.numero=d.numero and "
    "(v.pedidofim is null or v.pedidofim>=v.data))";

// How long a run waits for another run of the rebuild: tries spaced by a pause.
constexpr int TentativasReservado = 150;
constexpr int PausaReservadoMs = 200;

void avisoReserva(bool Avisos, const QString& Texto) {
  if (Avisos)
    MostraAviso(Texto, QString(), QStringLiteral("+"), Variaveis->CorSolida.Color, Variaveis->CorSolida.FontColor,
                16);
}

}  // namespace

void DefineAnuncioReserva(AnuncioReserva a) { anuncioReserva() = std::move(a); }
bool TemAnuncioReserva() { return static_cast<bool>(anuncioReserva()); }

double ReservadoDoProduto(const QString& Codigo, const QString& Empresa, TZConnection* Conexao) {
  TZQuery c(Conexao);
  c.SQL.SetText(QStringLiteral("select coalesce(sum(d.qtde),0) as qtde from vendadet d where d.codigo=:codigo and "
                               "d.empresa=:empresa and ") +
                QLatin1String(ItemDeReservaAberta));
  c.ParamByName(QStringLiteral("codigo"))->SetAsString(Codigo);
  c.ParamByName(QStringLiteral("empresa"))->SetAsString(Empresa);
  if (!AbreConsulta(&c, Conexao, c.expandedSQL()) || c.IsEmpty()) return 0;
  return c.FieldByName(QStringLiteral("qtde"))->AsFloat();
}

QString CondicaoItemDeReservaAberta() { return QLatin1String(ItemDeReservaAberta); }

void RecalculaReservado() {
  TZConnection propria;
  CopiaConexaoRede(&propria);
  TTravaRede trava(QStringLiteral("recalcula reservado"), 5);
  int tentativa = 0;
  while (!trava.Toma(&propria)) {
    if (++tentativa >= TentativasReservado) {
      GravaLog(QStringLiteral("Recalcula reservado"), QStringLiteral("outra estação recalculando: ") + trava.Erro());
      propria.Disconnect();
      return;
    }
    QThread::msleep(PausaReservadoMs);
  }
  const auto sql = [&](const QString& s) { return ExecutaSqlSemReplicacao(s, &propria); };
  sql(QStringLiteral("drop table if exists saldoreserva"));
  // Each reservation item counts only while its own reservation is open.
  const bool feita = CriaTabelaTrabalho(
      QStringLiteral("saldoreserva"),
      QStringLiteral("select d.codigo,d.empresa,d.unidade,d.numero,d.converte,d.icms, SUM(d.qtde) as qtde from "
                     "vendadet d where d.empresa<>'' and d.empresa is not null and ") +
          QLatin1String(ItemDeReservaAberta) + QStringLiteral(" group by d.codigo,d.empresa"),
      sql);
  if (feita) {
    try {
      ExecutaLancamento(
          [&] {
            ExecutaSql(QStringLiteral("update estoque set reservadotmp=0,reservado=0 where reservado<>0 or "
                                      "reservadotmp<>0 or reservado is null"),
                       &propria);
            ExecutaSql(QStringLiteral("update estoque inner join saldoreserva on "
                                      "estoque.codigo=saldoreserva.codigo and estoque.empresa=saldoreserva.empresa "
                                      "set estoque.reservado=saldoreserva.qtde"),
                       &propria);
          },
          &propria);
    } catch (const std::exception& e) {
      GravaLog(QStringLiteral("Recalcula reservado"), QString::fromUtf8(e.what()));
    }
  }
  trava.Libera();
  propria.Disconnect();
}

void DescartaReservasVencidas(bool Avisos) {
  if (DiasReservaCancelar <= 0) return;
  TZConnection* rede = &KvDb->Rede;
  TZQuery r(rede);
  AbreConsulta(&r, rede,
               QStringLiteral("select numero,empresa,pedidofim,recno from venda where tipo='H' and pedidofim<=") +
                   DataSql(AgoraServidor().DataTexto) + QStringLiteral(" order by recno"));
  struct Reserva {
    QString Numero, Empresa, Recno;
  };
  QList<Reserva> vencidas;
  for (r.First(); !r.Eof(); r.Next())
    vencidas.append({r.FieldByName(QStringLiteral("numero"))->AsString(),
                     r.FieldByName(QStringLiteral("empresa"))->AsString(),
                     r.FieldByName(QStringLiteral("recno"))->AsString()});
  r.Close();
  if (!vencidas.isEmpty()) {
    const QString atividade = QStringLiteral("Descartar Reserva");
    QString responsavel;
    TZQuery a(rede);
    AbreConsulta(&a, rede,
                 QStringLiteral("select recno,responsavel,UltimoAtividade from icatividade where nomeatividade=") +
                     EntreAspas(atividade));
    a.First();
    if (a.Eof())
      ExecutaSqlSemReplicacao(QStringLiteral("insert into icatividade (NomeAtividade,visivel,programada) VALUES (") +
                              EntreAspas(atividade) + QStringLiteral(",'S','S')"));
    else
      responsavel = a.FieldByName(QStringLiteral("responsavel"))->AsString().trimmed();
    a.Close();
    if (responsavel.isEmpty())
      avisoReserva(Avisos, QStringLiteral("falta definir o responsavel na atividade Descartar Reserva"));
    for (const Reserva& v : vencidas) {
      avisoReserva(Avisos, QStringLiteral("Descartando reserva ") + v.Numero);
      // Drawn just before the posting: a failed posting uses the number up.
      const QString novo = ProximoNumero(v.Empresa, QStringLiteral("RC"), QStringLiteral("Venda"));
      if (novo.isEmpty()) continue;
      try {
        ExecutaLancamento([&] {
          TZQuery i(rede);
          AbreConsulta(&i, rede,
                       QStringLiteral("select vendadet.recno,vendadet.qtde,estoque.recno as estoque from vendadet "
                                      "left join estoque on estoque.empresa=vendadet.empresa and "
                                      "estoque.codigo=vendadet.codigo where vendadet.empresa=") +
                           EntreAspas(v.Empresa) + QStringLiteral(" and vendadet.numero=") + EntreAspas(v.Numero) +
                           QStringLiteral(" order by estoque.recno"));
          for (i.First(); !i.Eof(); i.Next()) {
            const QString estoque = i.FieldByName(QStringLiteral("estoque"))->AsString();
            if (estoque.isEmpty()) continue;  // no stock row in that company: left as it is
            // The quantity as the reservation holds it: what left the balance comes back whole.
            const double qtde = i.FieldByName(QStringLiteral("qtde"))->AsFloat();
            ExecutaSqlLancamento(QStringLiteral("update estoque set saldo=saldo+:q,reservado=reservado-:q where "
                                                "recno=:recno"),
                                 {{QStringLiteral("q"), qtde}, {QStringLiteral("recno"), estoque.toLongLong()}});
            ExecutaSqlLancamento(QStringLiteral("update vendadet set numero=:numero,tipo='J' where recno=:recno"),
                                 {{QStringLiteral("numero"), novo},
                                  {QStringLiteral("recno"),
                                   i.FieldByName(QStringLiteral("recno"))->AsString().toLongLong()}});
          }
          ExecutaSqlLancamento(QStringLiteral("update venda set numero=:numero,tipo='J' where recno=:recno"),
                               {{QStringLiteral("numero"), novo}, {QStringLiteral("recno"), v.Recno.toLongLong()}});
        });
      } catch (const std::exception& e) {
        GravaLog(QStringLiteral("Descartar reserva"), v.Numero + QStringLiteral(": ") + QString::fromUtf8(e.what()));
        continue;
      }
      if (!responsavel.isEmpty()) {
        const QString texto = QStringLiteral("Descartada reserva ") + v.Empresa + QStringLiteral("  ") + v.Numero +
                              QStringLiteral(" novo número:") + novo;
        GravaLog(atividade, responsavel + QStringLiteral(": ") + texto);
        // The reservation is discarded already: a failed announcement is logged
        // and the next reservation goes on.
        try {
          if (anuncioReserva()) anuncioReserva()(responsavel, texto);
        } catch (const std::exception& e) {
          GravaLog(atividade, responsavel + QStringLiteral(": ") + QString::fromUtf8(e.what()));
        }
      }
    }
  }
  RecalculaReservado();
}

QString ChaveNfeMovimento(const QString& Empresa, const QString& Numero, const QString& NotaFiscal) {
  const QList<QPair<QString, QString>> buscas{{QStringLiteral("numero"), Numero},
                                              {QStringLiteral("notafiscal"), QStringLiteral("00") + NotaFiscal},
                                              {QStringLiteral("notafiscal"), QStringLiteral("000") + NotaFiscal},
                                              {QStringLiteral("notafiscal"), QStringLiteral("0000") + NotaFiscal}};
  for (const auto& [coluna, valor] : buscas) {
    TZQuery d(&KvDb->Rede);
    AbreConsulta(&d, &KvDb->Rede,
                 QStringLiteral("select danfe,autorizacao from danfe where empresa=") + EntreAspas(Empresa) +
                     QStringLiteral(" and ") + coluna + QStringLiteral("=") + EntreAspas(valor) +
                     QStringLiteral(" limit 1"));
    d.First();
    if (!d.Eof())
      return d.FieldByName(QStringLiteral("danfe"))->AsString() + u'(' +
             d.FieldByName(QStringLiteral("autorizacao"))->AsString().toUpper() + u')';
  }
  return {};
}
