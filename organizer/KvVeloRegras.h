#pragma once
// The organizer's speed statistics without widgets: the counts per person and per
// kind of activity, the time from opening to the answer to the customer, and the
// ranking of the people by points earned per day of a period. Every count is one
// grouped read of the organizer's tables; the ranking is written whole into the
// workstation's ranking table for the window's grid.
#include <functional>

#include <QDateTime>
#include <QList>
#include <QString>

class TZConnection;

// One bar or slice: the key (a person or a kind), its count, its position by count
// (1 the largest) and, for the archived activities, their points.
struct ContagemVelocidade {
  QString Chave;
  int Qtde = 0;
  int Numero = 0;
  qint64 Pontuacao = 0;
};

// One activity of the average time, and the averages per company and per person.
struct AtendimentoVelocidade {
  QString Numero, Cliente, Empresa, Responsavel;
  QDateTime Inicio, Retorno;
  bool Arquivada = false;  // read from the archive (concluid)
  bool Aberto = false;     // not archived and not answered: counted until now
  qint64 Duracao = 0;   // seconds
};
struct MediaVelocidade {
  QString Chave;  // the company or the person
  int Qtde = 0;
  int Aberto = 0;
  qint64 Duracao = 0;  // average seconds
  QString Tempo;       // the average as text
};

struct RankingVelocidade {
  int Posicao = 0;
  QString Apelido;
  int Criacao = 0, NaoCiente = 0, Pendente = 0, Concluido = 0;
  qint64 Pontuacao = 0;
  double MediaGeral = 0;  // points per day of the period
};

struct EstatisticaVelocidade {
  QList<ContagemVelocidade> NaoCiente, NaoVisto, Pendente, Concluido, Criacao, Atividades, Calimo;
  QList<AtendimentoVelocidade> Atendimentos;  // longest first
  QList<MediaVelocidade> PorEmpresa, PorResponsavel;  // longest average first
  qint64 MediaGeral = 0;  // seconds, over every activity kept
  QList<RankingVelocidade> Ranking;  // by position
  int Dias = 1;
};

// The sum of the counts of a chart (its title's figure).
int SomaVelocidade(const QList<ContagemVelocidade>& Lista);

// The days of a period: end date less start date, at least one.
int DiasVelocidade(const QDateTime& Inicio, const QDateTime& Fim);

// Every statistic of the period on Rede; Agora (the server's time) ends the
// activities not yet answered. Etapa, when given, is told the text of each step
// as it begins ("Gerando Statistica Não Ciente" ... "Gerando Média / Ranking").
EstatisticaVelocidade CalculaVelocidade(TZConnection* Rede, const QDateTime& Inicio, const QDateTime& Fim,
                                        const QDateTime& Agora,
                                        const std::function<void(const QString&)>& Etapa = {});

// Empties this workstation's ranking table on Tmp and writes the ranking into it,
// in one transaction.
void GravaRankingVelocidade(TZConnection* Tmp, const QList<RankingVelocidade>& Ranking);

// The chart titles.
QString TituloPeriodoVelocidade(const QString& Texto, const QDateTime& Inicio, const QDateTime& Fim, int Soma);
QString TituloRankingVelocidade(const QDateTime& Inicio, const QDateTime& Fim, const QList<RankingVelocidade>& Ranking);
