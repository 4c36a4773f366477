#include "organizer/KvVeloRegras.h"

#include <QHash>
#include <QLocale>
#include <QVariant>
#include <algorithm>

#include "common/core/CasasDecimais.h"
#include "common/core/TextoComoBanco.h"
#include "common/core/UntFuncoesGenericas_Data.h"
#include "common/core/UntFuncoesGenericas_Texto.h"
#include "db/CriadorTabelas.h"
#include "db/UntFuncoesSql_Lancamento.h"
#include "platform/KvBancoQuery.h"

namespace {

using ValoresVelo = QList<QPair<QString, QVariant>>;

QString sqlVelo(const QDateTime& d) { return d.toString(QStringLiteral("yyyy-MM-dd HH:mm:ss")); }

// A grouped count "select key, count, points ..." in order of count, largest first.
QList<ContagemVelocidade> contaVelo(TZConnection* Rede, const QString& Sql, const ValoresVelo& Valores,
                                    bool Maiuscula = false) {
  QList<ContagemVelocidade> r;
  TZQuery q(Rede);
  q.SQL.SetText(Sql);
  for (const auto& [n, v] : Valores) q.ParamByName(n)->SetValue(v);
  q.Open();
  for (; !q.Eof(); q.Next()) {
    ContagemVelocidade c;
    c.Chave = Maiuscula ? PrimeiraMaiuscula(q.Fields(0)->AsString()) : q.Fields(0)->AsString();
    c.Qtde = q.Fields(1)->AsInteger();
    if (q.FieldCount() > 2) c.Pontuacao = q.Fields(2)->AsLargeInt();
    r << c;
  }
  std::stable_sort(r.begin(), r.end(), [](const auto& a, const auto& b) { return a.Qtde > b.Qtde; });
  for (int i = 0; i < r.size(); ++i) r[i].Numero = i + 1;
  return r;
}

QList<MediaVelocidade> mediasVelo(const QList<AtendimentoVelocidade>& A, QString AtendimentoVelocidade::*Chave) {
  QList<MediaVelocidade> r;
  QHash<QString, qsizetype> onde;
  QList<qint64> somas;
  for (const auto& a : A) {
    // Grouped as the database groups the names and companies.
    const QString chave = ChaveComoBanco(a.*Chave);
    auto it = onde.constFind(chave);
    if (it == onde.cend()) {
      it = onde.insert(chave, r.size());
      r.append({a.*Chave});
      somas << 0;
    }
    MediaVelocidade& m = r[*it];
    ++m.Qtde;
    m.Aberto += a.Aberto ? 1 : 0;
    somas[*it] += a.Duracao;
  }
  for (int i = 0; i < r.size(); ++i) {
    r[i].Duracao = r[i].Qtde > 0 ? somas[i] / r[i].Qtde : 0;
    r[i].Tempo = SegundosEmTexto(r[i].Duracao);
  }
  std::stable_sort(r.begin(), r.end(), [](const auto& a, const auto& b) { return a.Duracao > b.Duracao; });
  return r;
}

}  // namespace

int SomaVelocidade(const QList<ContagemVelocidade>& Lista) {
  int s = 0;
  for (const auto& c : Lista) s += c.Qtde;
  return s;
}

int DiasVelocidade(const QDateTime& Inicio, const QDateTime& Fim) {
  return std::max<qint64>(1, Inicio.date().daysTo(Fim.date()));
}

EstatisticaVelocidade CalculaVelocidade(TZConnection* Rede, const QDateTime& Inicio, const QDateTime& Fim,
                                        const QDateTime& Agora, const std::function<void(const QString&)>& Etapa) {
  const auto etapa = [&Etapa](const char* Texto) {
    if (Etapa) Etapa(QString::fromUtf8(Texto));
  };
  EstatisticaVelocidade e;
  const ValoresVelo periodo{{QStringLiteral("ini"), sqlVelo(Inicio)}, {QStringLiteral("fim"), sqlVelo(Fim)}};
  etapa("Gerando Statistica Não Ciente");
  e.NaoCiente = contaVelo(Rede, QStringLiteral("select atendente,count(*) from andamat where ciente is null "
                                               "group by atendente"), {});
  etapa("Gerando Statistica Não Visto");
  e.NaoVisto = contaVelo(Rede, QStringLiteral("select atendente,count(*) from andamat where (lido='' or lido is null) "
                                              "group by atendente"), {});
  etapa("Gerando Statistica Pendente");
  e.Pendente = contaVelo(Rede, QStringLiteral("select responsavel,count(*) from atendcli group by responsavel"), {});
  // Archived activities answered in the period, with the points of their kind (a
  // kind without points, or unknown, earns none).
  etapa("Gerando Statistica Concluido");
  e.Concluido = contaVelo(
      Rede, QStringLiteral("select responsavel,count(*),coalesce(sum((select max(i.pontuacao) from icatividade i "
                           "where i.nomeatividade=c.resumoproblema)),0) from concluid c where retornocliente>=:ini and "
                           "retornocliente<=:fim and responsavel not like 'CALIMO%' group by responsavel"),
      periodo);
  etapa("Gerando Statistica Criação");
  e.Criacao = contaVelo(
      Rede, QStringLiteral("select atendente,count(*) from (select atendente from concluid where inicio>=:ini and "
                           "inicio<=:fim and atendente not like 'CALIMO%' union all select atendente from atendcli "
                           "where inicio>=:ini and inicio<=:fim and atendente not like 'CALIMO%') a group by atendente"),
      periodo);
  const auto porTipo = [&](const char* Condicao) {
    const QString c = QString::fromLatin1(Condicao);
    return contaVelo(Rede,
                     QStringLiteral("select resumoproblema,count(*) from (select resumoproblema from concluid where "
                                    "inicio>=:ini and inicio<=:fim and ") +
                         c + QStringLiteral(" union all select resumoproblema from atendcli where inicio>=:ini and "
                                            "inicio<=:fim and ") +
                         c + QStringLiteral(") a group by resumoproblema"),
                     periodo, true);
  };
  etapa("Gerando Statistica Atividades");
  e.Atividades = porTipo("responsavel not like 'CALIMO%'");
  etapa("Gerando Statistica Atividades Calimo");
  e.Calimo = porTipo("responsavel like 'CALIMO%'");

  etapa("Calculando Tempo Médio");
  // The time from opening to the answer: archived activities opened in the period
  // and every activity not yet archived, "Informativo" left out; one not answered
  // counts until now. Two minutes or less, or no company, is left out.
  {
    TZQuery q(Rede);
    q.SQL.SetText(QStringLiteral(
        "select numero,cliente,empresa,responsavel,inicio,retornocliente,0 from concluid where inicio>=:ini and "
        "inicio<=:fim and responsavel not like 'CALIMO%' and resumoproblema<>'Informativo' union all "
        "select numero,cliente,empresa,responsavel,inicio,retornocliente,1 from atendcli where "
        "resumoproblema<>'Informativo'"));
    q.ParamByName(QStringLiteral("ini"))->SetValue(sqlVelo(Inicio));
    q.ParamByName(QStringLiteral("fim"))->SetValue(sqlVelo(Fim));
    q.Open();
    for (; !q.Eof(); q.Next()) {
      AtendimentoVelocidade a;
      a.Numero = q.Fields(0)->AsString();
      a.Cliente = q.Fields(1)->AsString();
      a.Empresa = q.Fields(2)->AsString();
      a.Responsavel = q.Fields(3)->AsString();
      a.Inicio = q.Fields(4)->Value().toDateTime();
      a.Retorno = q.Fields(5)->Value().toDateTime();
      a.Arquivada = q.Fields(6)->AsInteger() == 0;
      a.Aberto = !a.Arquivada && q.Fields(5)->IsNull();
      if (q.Fields(5)->IsNull()) a.Retorno = Agora;
      if (!a.Inicio.isValid()) continue;
      a.Duracao = a.Inicio.secsTo(a.Retorno);
      const QString empresa = a.Empresa.trimmed();
      if (a.Duracao <= 120 || empresa.isEmpty() || empresa == QLatin1String("0")) continue;
      e.Atendimentos << a;
    }
  }
  std::stable_sort(e.Atendimentos.begin(), e.Atendimentos.end(),
                   [](const auto& a, const auto& b) { return a.Duracao > b.Duracao; });
  e.PorEmpresa = mediasVelo(e.Atendimentos, &AtendimentoVelocidade::Empresa);
  e.PorResponsavel = mediasVelo(e.Atendimentos, &AtendimentoVelocidade::Responsavel);
  qint64 soma = 0;
  for (const auto& a : e.Atendimentos) soma += a.Duracao;
  e.MediaGeral = e.Atendimentos.isEmpty() ? 0 : soma / e.Atendimentos.size();

  etapa("Gerando Média / Ranking");
  // The ranking: a fresh one each run, from this run's counts only.
  e.Dias = DiasVelocidade(Inicio, Fim);
  QList<RankingVelocidade> r;
  QHash<QString, qsizetype> onde;
  const auto pessoa = [&](const QString& Nome) -> RankingVelocidade& {
    // One person however each count's grouping spelt the name.
    const QString chave = ChaveComoBanco(Nome);
    auto it = onde.constFind(chave);
    if (it == onde.cend()) {
      it = onde.insert(chave, r.size());
      RankingVelocidade n;
      n.Apelido = Nome;
      r << n;
    }
    return r[*it];
  };
  for (const auto& c : e.Criacao)
    if (!c.Chave.trimmed().isEmpty()) pessoa(c.Chave).Criacao = c.Qtde;
  for (const auto& c : e.NaoCiente)
    if (!c.Chave.trimmed().isEmpty()) pessoa(c.Chave).NaoCiente = c.Qtde;
  for (const auto& c : e.Concluido)
    if (!c.Chave.trimmed().isEmpty()) {
      pessoa(c.Chave).Concluido = c.Qtde;
      pessoa(c.Chave).Pontuacao = c.Pontuacao;
    }
  for (const auto& c : e.Pendente)
    if (!c.Chave.trimmed().isEmpty()) pessoa(c.Chave).Pendente = c.Qtde;
  // The average on the places the ranking's table keeps it: one that reads 0
  // there (a point over decades) leaves the ranking as a score of 0 does.
  for (auto& p : r) p.MediaGeral = NasCasas(double(p.Pontuacao) / e.Dias, CasasPercentual);
  r.erase(std::remove_if(r.begin(), r.end(),
                         [](const auto& p) { return ComparaNasCasas(p.MediaGeral, 0, CasasPercentual) == 0; }),
          r.end());
  std::stable_sort(r.begin(), r.end(), [](const auto& a, const auto& b) { return a.MediaGeral > b.MediaGeral; });
  for (int i = 0; i < r.size(); ++i) r[i].Posicao = i + 1;
  e.Ranking = r;
  return e;
}

void GravaRankingVelocidade(TZConnection* Tmp, const QList<RankingVelocidade>& Ranking) {
  const QString tabela = NomeTabelaMaquina(QStringLiteral("tempvelocidade"));
  ExecutaLancamento(
      [&] {
        ExecutaSqlLancamento(QStringLiteral("delete from ") + tabela, {}, Tmp);
        for (const auto& p : Ranking)
          ExecutaSqlLancamento(
              QStringLiteral("insert into ") + tabela +
                  QStringLiteral(" (apelido,posicao,criacao,naociente,pendente,concluido,pontuacao,mediageral) "
                                 "values (:apelido,:posicao,:criacao,:naociente,:pendente,:concluido,:pontuacao,:media)"),
              {{QStringLiteral("apelido"), p.Apelido},
               {QStringLiteral("posicao"), p.Posicao},
               {QStringLiteral("criacao"), p.Criacao},
               {QStringLiteral("naociente"), p.NaoCiente},
               {QStringLiteral("pendente"), p.Pendente},
               {QStringLiteral("concluido"), p.Concluido},
               {QStringLiteral("pontuacao"), p.Pontuacao},
               {QStringLiteral("media"), p.MediaGeral}},
              Tmp);
      },
      Tmp);
}

QString TituloPeriodoVelocidade(const QString& Texto, const QDateTime& Inicio, const QDateTime& Fim, int Soma) {
  return Texto + Inicio.toString(QStringLiteral("dd/MM/yyyy")) + QStringLiteral(" até ") +
         Fim.toString(QStringLiteral("dd/MM/yyyy")) + QStringLiteral(" = ") + QString::number(Soma);
}

QString TituloRankingVelocidade(const QDateTime& Inicio, const QDateTime& Fim, const QList<RankingVelocidade>& Ranking) {
  if (Ranking.isEmpty()) return QString();
  double soma = 0;
  for (const auto& p : Ranking) soma += p.MediaGeral;
  return QStringLiteral("Ranking Melhor Técnico de ") + Inicio.toString(QStringLiteral("dd/MM/yyyy")) +
         QStringLiteral(" até ") + Fim.toString(QStringLiteral("dd/MM/yyyy")) + QStringLiteral(" Média Geral = ") +
         QLocale(QLocale::Portuguese, QLocale::Brazil).toString(soma / Ranking.size(), 'f', 2);
}
