#pragma once
// Routines the till screens and the payment share: the posting of the goods a
// customer brought back during a sale, and the ICMS rate of a client's state.
#include <QString>

#include "app/core/SessaoCaixa.h"

struct TVendaEmCurso;

// Posts the lines given back ("D") of the sale in progress after the sale
// Venda.NumeroVenda was stored: each returns to stock (products and raw
// materials), they become a customer return "DV-" (venda and vendadet of type
// "7") with its till movement "( # ) Troca de Mercadoria", their grid rows and
// serials move to the return, and the sale and the return point to each other
// (placa). Sets Venda.CreditoTroca to their total; without such lines nothing is
// written and the credit keeps its value. Ordem is the column the lines are read
// by. Runs inside the caller's posting when one is open (the sale's), else as one
// posting of its own. Works in the session's till (its work tables, company,
// workstation, operator and connection); the form without a session in the
// program's.
// The refusal of a sale whose line's unit (Antes) another workstation changed
// to Agora on the product since the line was entered.
QString TextoUnidadeMudadaNoLancamento(const QString& Apelido, const QString& Codigo, const QString& Descricao,
                                       const QString& Antes, const QString& Agora);
// The number of the return it wrote (empty when the till had no goods given back).
QString LancarTrocaMercadoria(const SessaoCaixa& Sessao, TVendaEmCurso& Venda, const QString& Vendedor,
                              const QString& Cliente, const QString& Ordem);
QString LancarTrocaMercadoria(TVendaEmCurso& Venda, const QString& Vendedor, const QString& Cliente,
                              const QString& Ordem);

// The ICMS sale rate of the client's state (estado.IcmsVenda) for a client
// registered as a taxpayer (CNPJ or CPF, state and state registration filled);
// 0 otherwise. Read on the session's connection (the program's without one).
double AliquotaIcmsCliente(const SessaoCaixa& Sessao, const QString& Cliente);
double AliquotaIcmsCliente(const QString& Cliente);
