#pragma once
// The mark a till closing leaves on the movements it counted. An operator's
// closing (apurado: company, till, operator and the span inicioturno to
// fimturno) writes its inicioturno into ApuradoTurno of each movement of caixa
// it counts, in its own transaction; the movement's Operador and NumeroCaixa
// complete the closing's key. A movement belongs to the one closing that
// marked it, whatever its second: a sale written late in a closing's last
// second, or committed after the closing though its moment lies in its span,
// stays unmarked and is counted by the next closing. Every reader of what a
// closing counted (the closing screen's lists and balances, the mother till,
// the till's new shift) reads the marks, not the span.
#include <QString>

class TZConnection;

// The SQL condition (" and ...") that leaves out the movements no closing
// counts: cancelled sales ("CV -" and "CV(" documents), exchanges and the
// change vouchers given.
QString ExclusoesFechamentoCaixa();

// The SQL condition (" and ...") that leaves out the movement of a change
// voucher given at the till (NumeroDocumento "VALE TROCA"): it records the
// shop's debt to the customer and holds no money of the till, so no total of
// what the till holds counts it. The voucher taken later as a payment is that
// sale's movement of its form, and counts where it was taken.
QString ForaDosValesTrocaDados();

// The condition (" and ...") that a movement of caixa (alias Movimento) was
// counted by the closing of apurado alias Fechamento.
QString MovimentoDoFechamento(const QString& Movimento, const QString& Fechamento);

// Marks the movements of the closings that marked none (closings made before
// the marks existed, or brought in from another database without them): each
// movement of the closing's operator and till inside its span and not marked
// yet takes its mark. With Empresa, only that company's closings of the days
// Inicio to Fim (yyyy-mm-dd; either empty: no bound) and that company's
// movements: what a capture or an incorporation of one company's rows
// brought in. Inside a transaction open on Conexao it writes there;
// otherwise in one posting of its own. Nothing is done, and 0 answered, where
// caixa or apurado lack the columns of the marks. Answers how many movements
// were marked; a failure is raised (EDatabaseError).
int MarcaMovimentosDeFechamentosSemMarca(TZConnection* Conexao, const QString& Empresa = QString(),
                                         const QString& Inicio = QString(), const QString& Fim = QString());
