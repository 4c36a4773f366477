#pragma once
// The fine and interest rates of the account centre's header: a change needs a
// supervisor's release, and the fine can be projected into the forecast value
// of every listed instalment (all rows in one transaction).
#include <QDate>
#include <QList>
#include <QString>

#include "customers/VidaBaixaRegras.h"

// A rate as the boxes hold it ("2,00"); NaN when the text is no number.
double LeTaxa(const QString& Texto);
QString TextoTaxa(double Taxa);

// Leaving a rate box: whether the typed value differs from the one the box had
// when it got the focus (only then the release is asked).
bool TaxaAlterada(const QString& Anterior, const QString& Nova);
// The release's log text.
QString DetalheLiberacaoMulta(const QString& Anterior, const QString& Nova, const QString& Fantasia);
QString DetalheLiberacaoJuros(const QString& Anterior, const QString& Nova, const QString& Fantasia);
// The refused interest's message, to the session's user.
AvisoBaixa AvisoJurosNaoAlterado(const SessaoPrograma& Sessao);

// Asks the supervisor's release (LiberacaoSupervisor, key "LiberaJuros") for a
// changed rate, in the colour Cor (the screen's theme); true when it may stay.
// Multa false: the interest.
bool LiberaTaxa(bool Multa, const QString& Anterior, const QString& Nova, const QString& Fantasia, int Cor);

// Projecting the fine: the refusal of a zero fine, else the question (to the
// session's user).
AvisoBaixa ChecaProjecao(const SessaoPrograma& Sessao, const TaxasAtraso& Taxas);
AvisoBaixa PerguntaProjecao(const SessaoPrograma& Sessao);
// The new forecast of an instalment (fine always, interest of the days late; no grace days).
Currency ValorProjetado(Currency Valor, const QDate& Vencimento, const QDate& Hoje, const TaxasAtraso& Taxas);
// The answer was not "SIM": logged as the session's user, nothing written.
void NaoProjetouMulta(const SessaoPrograma& Sessao, const QString& Fantasia);
// Writes the projection into every listed instalment (Parcelas, as the list
// shows them) in one transaction; one another workstation settled or changed
// since it was listed refuses it all. The failure's text (empty when stored);
// the session's user told and logged.
QString ProjetaMulta(const SessaoPrograma& Sessao, const QList<ParcelaVida>& Parcelas, const TaxasAtraso& Taxas,
                     const QString& Operador, const QString& Fantasia, TZConnection* Rede);
