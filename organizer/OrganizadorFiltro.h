#pragma once
// The organizer's filter: the filter panel's fields turned into the tail of the
// activity query (joins, conditions, order and limit) with every typed value bound,
// the readable list of its conditions and the labels of the window's caption; the
// two views (open and archived activities) and their tables.
#include <QList>
#include <QSet>
#include <QString>

#include "organizer/OrganizadorSql.h"

enum class VisaoOrganizador { Ativa, Arquivada };

struct TabelasOrganizador {
  QString Atividade;  // atendcli or concluid
  QString Andamento;  // andamat or andamhs
  QString Anexo;      // atendclianexo or concluidanexo
};
TabelasOrganizador TabelasDaVisao(VisaoOrganizador Visao);

// The state asked of the follower's progress entries (or of any entry without a
// follower): the panel's radio buttons.
enum class SituacaoAndamento { Nenhuma, NaoVisto, PendenteConclusao, NaoCiente, Concluido, NaoConcluido };

// What the filter panel holds when "&Filtrar" is pressed; texts as typed.
struct CamposFiltro {
  QString Recno;  // hidden: one activity, set by callers
  QString Cliente, Contato, Documento, Prioridade, Versao, Numero, Operador, Aviso, Tecnico, Atividade, Assunto,
      Sistema;
  QString InicioAbertura, FimAbertura, InicioConclusao, FimConclusao, InicioPrazo, FimPrazo;  // "dd/mm/yyyy"
  QString Setor, Empresa;
  bool Atraso = false;
  bool NaoConcluido = false;
  bool Exibir50 = true;
  QString Acompanhamento;  // the follower
  SituacaoAndamento Situacao = SituacaoAndamento::Nenhuma;
  QString InicioAlerta, FimAlerta;  // "dd/mm/yyyy hh:mm"
};

// "&Limpar": the fields it empties (sector, company, deadline and alert periods
// and the three boxes keep their values).
void LimpaCamposFiltro(CamposFiltro& C);

struct FiltroOrganizador {
  QString Juncao;     // " inner join <progress table> on ..." or empty
  QString Condicao;   // the where part, without "where"; may be empty
  bool Limite50 = false;
  ValoresOrganizador Valores;
  QString Descricao;  // " (Cliente=X) (Atrasado)"
  QString Rotulo;     // "[Cliente = X][Atrasado]"
  // The message (after the user's nickname) when a date is typed in part and is no
  // date; the filter is then not to be run.
  QString Recusa;
  // False when the filter selects every activity of the view (the window then
  // shows "&Filtro" off).
  bool EmVigor() const { return !Juncao.isEmpty() || !Condicao.trimmed().isEmpty() || Limite50; }
};

// Apelido: the logged user; Supervisor: his type is "SUPERVISOR".
FiltroOrganizador MontaFiltro(const CamposFiltro& C, VisaoOrganizador Visao, const QString& Apelido, bool Supervisor);

// The query's tail after "from <activity table>", its values in Valores. Salvos:
// the keys of activities saved since the filter ran, listed whatever the
// conditions say and placed before the limit.
QString CaudaDoFiltro(const FiltroOrganizador& F, VisaoOrganizador Visao, const QSet<int>& Salvos,
                      ValoresOrganizador& Valores);
