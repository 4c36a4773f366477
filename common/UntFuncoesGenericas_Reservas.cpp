#include "common/UntFuncoesGenericas_Reservas.h"

#include <QThread>
#include <algorithm>
#include <optional>

#include "app/core/FrmVariaveis.h"
#include "app/core/FrmVariaveis_Configuracao.h"
#include "common/SessaoPrograma.h"
#include "common/core/UntFuncoesGenericas.h"
#include "db/KvConnect.h"
#include "db/TabelaTrabalho.h"
#include "db/TravaRede.h"
#include "db/UntFuncoesGenericas_Contador.h"
#include "db/UntFuncoesSql.h"
#include "db/UntFuncoesSql_Lancamento.h"
#include "platform/KvAbort.h"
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
// What an item d of vendadet reserves: its quantity in its product's units (a
// box of 12 reserves 12 a box), as its posting took it from the balance.
constexpr const char* QtdeReservadaDoItemSql = "d.qtde*if(d.qtderelacionada>0,d.qtderelacionada,1)";
// Whose stock it reserves: its stock company, else the document's.
constexpr const char* EmpresaReservadaDoItemSql = "coalesce(nullif(trim(d.empresabaixa),''),d.empresa)";

// The reserved quantity of each product and company from the items in open
// reservations, with Extras (columns of d) before it; Filtro narrows the items.
QString reservasAgrupadas(const QString& Extras, const QString& Filtro = QString()) {
  const QString empresa = QLatin1String(EmpresaReservadaDoItemSql);
  return QStringLiteral("select d.codigo,") + empresa + QStringLiteral(" as empresa,") + Extras +
         QStringLiteral("sum(") + QLatin1String(QtdeReservadaDoItemSql) +
         QStringLiteral(") as qtde from vendadet d where ") + empresa + QStringLiteral("<>'' and ") + Filtro +
         QLatin1String(ItemDeReservaAberta) + QStringLiteral(" group by d.codigo,") + empresa;
}

// How long a run waits for another run of the rebuild: tries spaced by a pause.
constexpr int TentativasReservado = 150;
constexpr int PausaReservadoMs = 200;

void avisoReserva(const std::optional<TVariaveis::TCorPainel>& Avisos, const QString& Texto) {
  if (Avisos) MostraAviso(Texto, QString(), QStringLiteral("+"), Avisos->Color, Avisos->FontColor, 16);
}

}  // namespace

void DefineAnuncioReserva(AnuncioReserva a) { anuncioReserva() = std::move(a); }
bool TemAnuncioReserva() { return static_cast<bool>(anuncioReserva()); }

double ReservadoDoProduto(const QString& Codigo, const QString& Empresa, TZConnection* Conexao) {
  TZQuery c(Conexao);
  c.SQL.SetText(QStringLiteral("select coalesce(sum(") + QLatin1String(QtdeReservadaDoItemSql) +
                QStringLiteral("),0) as qtde from vendadet d where d.codigo=:codigo and ") +
                QLatin1String(EmpresaReservadaDoItemSql) + QStringLiteral("=:empresa and ") +
                QLatin1String(ItemDeReservaAberta));
  c.ParamByName(QStringLiteral("codigo"))->SetAsString(Codigo);
  c.ParamByName(QStringLiteral("empresa"))->SetAsString(Empresa);
  if (!AbreConsulta(&c, Conexao, c.expandedSQL()) || c.IsEmpty()) return 0;
  return c.FieldByName(QStringLiteral("qtde"))->AsFloat();
}

QString CondicaoItemDeReservaAberta() { return QLatin1String(ItemDeReservaAberta); }
QString QtdeReservadaDoItem() { return QLatin1String(QtdeReservadaDoItemSql); }
QString EmpresaReservadaDoItem() { return QLatin1String(EmpresaReservadaDoItemSql); }

void RecalculaReservadoDosProdutos(const QList<qint64>& Recnos, TZConnection* Conexao) {
  if (Recnos.isEmpty()) return;
  QList<qint64> recnos = Recnos;
  std::sort(recnos.begin(), recnos.end());
  recnos.erase(std::unique(recnos.begin(), recnos.end()), recnos.end());
  ParametrosSql p;
  QStringList marcas, codigos;
  for (qsizetype k = 0; k < recnos.size(); ++k) {
    marcas << QStringLiteral(":r%1").arg(k);
    p.append({QStringLiteral("r%1").arg(k), recnos[k]});
  }
  ExecutaLancamento(
      [&] {
        // The products' rows under lock, in ascending recno, then their codes'
        // items in open reservations summed into them.
        TZQuery l(Conexao);
        AbreConsultaParametros(&l, Conexao,
                               QStringLiteral("select recno,codigo from estoque where recno in (") + marcas.join(u',') +
                                   QStringLiteral(") order by recno for update"),
                               p);
        ParametrosSql c = p;
        QStringList marcasCodigo;
        int k = 0;
        for (l.First(); !l.Eof(); l.Next(), ++k) {
          marcasCodigo << QStringLiteral(":c%1").arg(k);
          c.append({QStringLiteral("c%1").arg(k), l.FieldByName(QStringLiteral("codigo"))->AsString()});
        }
        l.Close();
        if (marcasCodigo.isEmpty()) return;
        ExecutaSqlLancamento(
            QStringLiteral("update estoque e left join (") +
                reservasAgrupadas(
                    QString(), QStringLiteral("d.codigo in (") + marcasCodigo.join(u',') + QStringLiteral(") and ")) +
                QStringLiteral(") s on s.codigo=e.codigo and s.empresa=e.empresa set e.reservado=coalesce(s.qtde,0),"
                               "e.reservadotmp=0 where e.recno in (") +
                marcas.join(u',') + u')',
            c, Conexao);
      },
      Conexao);
}

namespace {

void recalculaTodoReservado() {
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
      QStringLiteral("saldoreserva"), reservasAgrupadas(QStringLiteral("d.unidade,d.numero,d.converte,d.icms,")), sql);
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

}  // namespace

void RecalculaReservado() {
  // On a connection of its own, which would wait for the rows a posting of
  // this workstation still holds: called inside one, it runs after the commit.
  AposLancamento(recalculaTodoReservado);
}

void DescartaReservasVencidas(const SessaoPrograma& Sessao, const std::optional<TVariaveis::TCorPainel>& Avisos,
                              TZConnection* Conexao) {
  if (DiasReservaCancelar <= 0) return;
  TZConnection* rede = Conexao ? Conexao : Sessao.Rede;
  const QString hoje = DataSql(AgoraServidor(rede).DataTexto);
  TZQuery r(rede);
  AbreConsulta(&r, rede,
               QStringLiteral("select numero,empresa,pedidofim,recno from venda where tipo='H' and pedidofim<=") + hoje +
                   QStringLiteral(" order by recno"));
  struct Reserva {
    QString Numero, Empresa;
    qint64 Recno;
  };
  QList<Reserva> vencidas;
  for (r.First(); !r.Eof(); r.Next())
    vencidas.append({r.FieldByName(QStringLiteral("numero"))->AsString(),
                     r.FieldByName(QStringLiteral("empresa"))->AsString(),
                     r.FieldByName(QStringLiteral("recno"))->AsLargeInt()});
  r.Close();
  if (!vencidas.isEmpty()) {
    const QString atividade = QStringLiteral("Descartar Reserva");
    QString responsavel;
    TZQuery a(rede);
    AbreConsulta(&a, rede,
                 QStringLiteral("select recno,responsavel,UltimoAtividade from icatividade where nomeatividade=") +
                     EntreAspas(atividade));
    a.First();
    // Made once, whichever workstation logs in first.
    if (a.Eof())
      ExecutaSqlSemReplicacao(QStringLiteral("insert into icatividade (NomeAtividade,visivel,programada) select ") +
                                  EntreAspas(atividade) +
                                  QStringLiteral(",'S','S' from dual where not exists (select 1 from icatividade "
                                                 "where nomeatividade=") +
                                  EntreAspas(atividade) + u')',
                              rede);
    else
      responsavel = a.FieldByName(QStringLiteral("responsavel"))->AsString().trimmed();
    a.Close();
    if (responsavel.isEmpty())
      avisoReserva(Avisos, QStringLiteral("falta definir o responsavel na atividade Descartar Reserva"));
    const SorteioNumero sorteio{rede, NumeracaoMultiEmpresa, Sessao.Maquina, Sessao.Apelido()};
    // Still an open reservation whose end has come: read again under lock in
    // the posting, as another workstation may have discarded or extended it.
    const auto aindaVencida = [&](const Reserva& v, bool Trava) {
      TZQuery c(rede);
      AbreConsultaParametros(&c, rede,
                             QStringLiteral("select recno from venda where recno=:r and tipo='H' and pedidofim<=") +
                                 hoje + (Trava ? QStringLiteral(" for update") : QString()),
                             {{QStringLiteral("r"), v.Recno}});
      return !c.IsEmpty();
    };
    for (const Reserva& v : vencidas) {
      // Another workstation logging in at the same moment discards it too: the
      // one that finds it still open under lock discards it, the other leaves it.
      if (!aindaVencida(v, false)) continue;
      avisoReserva(Avisos, QStringLiteral("Descartando reserva ") + v.Numero);
      QString novo;
      bool descartada = false;
      try {
        ExecutaLancamento(
            [&] {
              descartada = false;
              if (!aindaVencida(v, true)) return;
              // Drawn in the posting, once the reservation is found still open
              // under lock: one another workstation discarded meanwhile, or a
              // posting that fails, takes no number from the series. None to
              // be had undoes it, its reason logged: no window waits on the
              // user while the reservation and its stock are held.
              QString erro;
              novo = ProximoNumeroConexao(sorteio, v.Empresa, QStringLiteral("RC"), QStringLiteral("Venda"), &erro);
              if (novo.isEmpty()) throw EKvErro(QStringLiteral("sem número para a reserva cancelada: ") + erro);
              // Each item's reserved quantity (in its product's units) back to the
              // balance of the company whose stock it took, and to the batch it
              // took it from; a service took none.
              TZQuery i(rede);
              AbreConsultaParametros(&i, rede,
                                     QStringLiteral("select d.recno,d.codigo,coalesce(d.lote,'') as lote,") +
                                         QLatin1String(EmpresaReservadaDoItemSql) + QStringLiteral(" as baixa,") +
                                         QLatin1String(QtdeReservadaDoItemSql) +
                                         QStringLiteral(" as qtde,e.recno as estoque,coalesce(e.tipoproduto,'')="
                                                        "'Serviço' as servico from vendadet d left join "
                                                        "estoque e on e.empresa=") +
                                         QLatin1String(EmpresaReservadaDoItemSql) +
                                         QStringLiteral(" and e.codigo=d.codigo where d.empresa=:e and d.numero=:n "
                                                        "order by e.recno for update"),
                                     {{QStringLiteral("e"), v.Empresa}, {QStringLiteral("n"), v.Numero}});
              for (i.First(); !i.Eof(); i.Next()) {
                const QString estoque = i.FieldByName(QStringLiteral("estoque"))->AsString();
                if (estoque.isEmpty()) continue;  // no stock row in that company: left as it is
                // The quantity as the reservation holds it: what left the balance comes back whole.
                const double qtde = i.FieldByName(QStringLiteral("qtde"))->AsFloat();
                if (i.FieldByName(QStringLiteral("servico"))->AsInteger() == 0) {
                  ExecutaSqlLancamento(QStringLiteral("update estoque set saldo=saldo+:q,reservado=reservado-:q where "
                                                      "recno=:recno"),
                                       {{QStringLiteral("q"), qtde}, {QStringLiteral("recno"), estoque.toLongLong()}},
                                       rede);
                  // The reservation took its units from the item's batch as any
                  // exit does: a discarded one moves no stock, so they go back to
                  // that batch too (a batch without its row is left alone).
                  const QString lote = i.FieldByName(QStringLiteral("lote"))->AsString().trimmed();
                  if (!lote.isEmpty() && qtde != 0)
                    ExecutaSqlLancamento(QStringLiteral("update validade set saldo=saldo+:q where empresa=:e and "
                                                        "codigo=:c and lote=:l order by recno limit 1"),
                                         {{QStringLiteral("q"), qtde},
                                          {QStringLiteral("e"), i.FieldByName(QStringLiteral("baixa"))->AsString()},
                                          {QStringLiteral("c"), i.FieldByName(QStringLiteral("codigo"))->AsString()},
                                          {QStringLiteral("l"), lote}},
                                         rede);
                }
                ExecutaSqlLancamento(QStringLiteral("update vendadet set numero=:numero,tipo='J' where recno=:recno"),
                                     {{QStringLiteral("numero"), novo},
                                      {QStringLiteral("recno"), i.FieldByName(QStringLiteral("recno"))->AsLargeInt()}},
                                     rede);
              }
              // The serials launched on its items left the stock with them: they
              // come back on hand (unless a later sale holds one) and the
              // reservation no longer holds them.
              const ParametrosSql daReserva{{QStringLiteral("e"), v.Empresa}, {QStringLiteral("n"), v.Numero}};
              TZQuery s(rede);
              AbreConsultaParametros(&s, rede,
                                     QStringLiteral("select codigo,codigobarra from serievn where empresa=:e and "
                                                    "numero=:n order by recno for update"),
                                     daReserva);
              for (s.First(); !s.Eof(); s.Next())
                DevolveSerialDaLinha(rede, v.Empresa, s.FieldByName(QStringLiteral("codigo"))->AsString(),
                                     s.FieldByName(QStringLiteral("codigobarra"))->AsString(), v.Numero);
              s.Close();
              ExecutaSqlLancamento(QStringLiteral("delete from serievn where empresa=:e and numero=:n"), daReserva, rede);
              // Its delivery, with the items to assemble, goes on with it under the
              // new number: left under the old one no movement held it and the
              // driver's list showed it with no customer.
              ExecutaSqlLancamento(QStringLiteral("update etentrega set numero=:novo where empresa=:e and numero=:n"),
                                   {{QStringLiteral("novo"), novo},
                                    {QStringLiteral("e"), v.Empresa},
                                    {QStringLiteral("n"), v.Numero}},
                                   rede);
              // Its size/colour grid rows too, as a discarded reservation's, which
              // hold no goods: left as a reservation's they kept its units out of
              // their cells for good.
              ExecutaSqlLancamento(QStringLiteral("update grademovimento set numero=:novo,tipo='J' where empresa=:e "
                                                  "and numero=:n"),
                                   {{QStringLiteral("novo"), novo},
                                    {QStringLiteral("e"), v.Empresa},
                                    {QStringLiteral("n"), v.Numero}},
                                   rede);
              ExecutaSqlLancamento(QStringLiteral("update venda set numero=:numero,tipo='J' where recno=:recno"),
                                   {{QStringLiteral("numero"), novo}, {QStringLiteral("recno"), v.Recno}}, rede);
              descartada = true;
            },
            rede);
      } catch (const std::exception& e) {
        GravaLog(QStringLiteral("Descartar reserva"), v.Numero + QStringLiteral(": ") + QString::fromUtf8(e.what()));
        continue;
      }
      if (!descartada) continue;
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

namespace {
// The rank of a register row among its movement's notes: answered, contingency, any other.
QString classeDaNota(const QString& Prefixo) {
  return QStringLiteral("case when %1autorizacao in ('Autorizado','Cancelada','Denegada') then 0 "
                        "when %1autorizacao in ('FSDA','DPEC','NFCEOFFLINE') then 1 else 2 end")
      .arg(Prefixo);
}
}  // namespace

QString OrdemNotasDoMovimentoSql() { return QStringLiteral(" order by ") + classeDaNota(QString()) + QStringLiteral(",recno"); }

QString NotaDoMovimentoSql(const QString& Alias) {
  const QString a = Alias + u'.';
  return QStringLiteral("not exists (select 1 from danfe antes where antes.empresa=%1empresa and "
                        "antes.numero=%1numero and coalesce(antes.tiponfcnfe,'')=coalesce(%1tiponfcnfe,'') and "
                        "(%2<%3 or (%2=%3 and antes.recno<%1recno)))")
      .arg(a, classeDaNota(QStringLiteral("antes.")), classeDaNota(a));
}

QString ChaveNfeMovimento(TZConnection* Rede, const QString& Empresa, const QString& Numero,
                          const QString& NotaFiscal, bool Trava) {
  QList<QPair<QString, QString>> buscas{{QStringLiteral("numero"), Numero},
                                        {QStringLiteral("notafiscal"), QStringLiteral("00") + NotaFiscal},
                                        {QStringLiteral("notafiscal"), QStringLiteral("000") + NotaFiscal},
                                        {QStringLiteral("notafiscal"), QStringLiteral("0000") + NotaFiscal}};
  // A note is stored in eight digits: past 999999 the movement keeps seven or
  // eight, which no prefix above brings to the note's.
  const QString digitos = NotaFiscal.trimmed();
  bool numerico = !digitos.isEmpty();
  for (const QChar ch : digitos) numerico = numerico && ch.isDigit();
  if (numerico && digitos.size() <= 8) {
    const QString oito = digitos.rightJustified(8, u'0');
    if (std::none_of(buscas.cbegin(), buscas.cend(), [&](const auto& b) { return b.second == oito; }))
      buscas.append({QStringLiteral("notafiscal"), oito});
  }
  // By its fiscal number a note is the movement's only when of its model: NF-e
  // and NFC-e number apart, so the other kind's note of that number is another
  // movement's (a movement of no electronic model, or not found, takes either).
  // Read once, when the movement number found no note.
  std::optional<QString> outroTipo;
  const auto tipoDeOutroMovimento = [&]() -> const QString& {
    if (!outroTipo) {
      TZQuery m(Rede);
      AbreConsultaParametros(&m, Rede,
                             QStringLiteral("select modelo from venda where empresa=:e and numero=:n limit 1"),
                             {{QStringLiteral("e"), Empresa}, {QStringLiteral("n"), Numero}});
      const QString modelo = m.IsEmpty() ? QString() : m.FieldByName(QStringLiteral("modelo"))->AsString().trimmed();
      outroTipo = modelo == u"55" ? QStringLiteral("NFC") : modelo == u"65" ? QStringLiteral("NFE") : QString();
    }
    return *outroTipo;
  };
  for (const auto& [coluna, valor] : buscas) {
    const QString outro = coluna == u"notafiscal" ? tipoDeOutroMovimento() : QString();
    TZQuery d(Rede);
    AbreConsulta(&d, Rede,
                 QStringLiteral("select danfe,autorizacao from danfe where empresa=") + EntreAspas(Empresa) +
                     QStringLiteral(" and ") + coluna + QStringLiteral("=") + EntreAspas(valor) +
                     (outro.isEmpty() ? QString()
                                      : QStringLiteral(" and coalesce(tiponfcnfe,'')<>") + EntreAspas(outro)) +
                     OrdemNotasDoMovimentoSql() + QStringLiteral(" limit 1") +
                     (Trava ? QStringLiteral(" lock in share mode") : QString()));
    d.First();
    if (!d.Eof())
      return d.FieldByName(QStringLiteral("danfe"))->AsString() + u'(' +
             d.FieldByName(QStringLiteral("autorizacao"))->AsString().toUpper() + u')';
  }
  return {};
}

// ---- A sold serial back to the stock

namespace {

// The first row of a select with its values bound: its first column, or none.
bool linhaSerial(TZConnection* Conexao, const QString& Sql, const ParametrosSql& Parametros, QString* Primeira = nullptr) {
  TZQuery q(Conexao);
  AbreConsultaParametros(&q, Conexao, Sql, Parametros);
  if (!q.Active() || q.IsEmpty()) return false;
  if (Primeira) *Primeira = q.Fields(0)->AsString();
  return true;
}

}  // namespace

void DevolveSerialAoEstoque(TZConnection* Conexao, const QString& Empresa, const QString& Codigo,
                            const QString& Serial) {
  const ParametrosSql chave{
      {QStringLiteral("s"), Serial}, {QStringLiteral("e"), Empresa}, {QStringLiteral("c"), Codigo}};
  if (Serial.trimmed().isEmpty() ||
      linhaSerial(Conexao,
                  QStringLiteral("select recno from serie where codigobarra=:s and empresa=:e and codigo=:c "
                                 "for update"),
                  chave))
    return;
  QString compra;
  if (!linhaSerial(Conexao,
                   QStringLiteral("select numero from seriecp where codigobarra=:s and empresa=:e and codigo=:c "
                                  "order by recno desc limit 1"),
                   chave, &compra))
    return;
  ParametrosSql novo = chave;
  novo.append({QStringLiteral("n"), compra});
  ExecutaSqlLancamento(QStringLiteral("insert into serie (empresa,codigobarra,codigo,numero) values (:e,:s,:c,:n)"),
                       novo, Conexao);
}

bool SerialVendidoDepois(TZConnection* Conexao, const QString& Empresa, const QString& Codigo, const QString& Serial,
                         const QString& RecnoVenda) {
  ParametrosSql chave{{QStringLiteral("e"), Empresa}, {QStringLiteral("c"), Codigo}, {QStringLiteral("s"), Serial}};
  const bool depois = !RecnoVenda.trimmed().isEmpty();
  if (depois) chave.append({QStringLiteral("r"), RecnoVenda});
  return linhaSerial(Conexao,
                     QStringLiteral("select recno from serievn where empresa=:e and codigo=:c and codigobarra=:s") +
                         (depois ? QStringLiteral(" and recno>:r") : QString()) +
                         QStringLiteral(" limit 1 lock in share mode"),
                     chave);
}

bool SerialDaLinhaVendidoDepois(TZConnection* Conexao, const QString& Empresa, const QString& Codigo,
                                const QString& Serial, const QString& Numero) {
  QString propria;
  linhaSerial(Conexao,
              QStringLiteral("select recno from serievn where empresa=:e and codigo=:c and codigobarra=:s "
                             "and numero=:n order by recno desc limit 1 for update"),
              {{QStringLiteral("e"), Empresa},
               {QStringLiteral("c"), Codigo},
               {QStringLiteral("s"), Serial},
               {QStringLiteral("n"), Numero}},
              &propria);
  return SerialVendidoDepois(Conexao, Empresa, Codigo, Serial, propria);
}

void DevolveSerialDaLinha(TZConnection* Conexao, const QString& Empresa, const QString& Codigo, const QString& Serial,
                          const QString& Numero) {
  if (Serial.trimmed().isEmpty() || SerialDaLinhaVendidoDepois(Conexao, Empresa, Codigo, Serial, Numero)) return;
  DevolveSerialAoEstoque(Conexao, Empresa, Codigo, Serial);
}
