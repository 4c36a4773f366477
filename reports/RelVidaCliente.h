#pragma once
// The purchase history report of a customer (TRelVidaCliente) over the work
// tables the account centre fills (customers/VidaHistoricoRegras.h): one band
// per document with its items and the instalments that paid for it, and at the
// end the six totals of the kinds and the forms of payment with "Total Geral".
#include <QString>
#include <memory>

#include "common/SessaoPrograma.h"
#include "customers/VidaHistoricoRegras.h"
#include "platform/KvRelatorio.h"

class TZQuery;
class TDataSource;

class TRelVidaCliente {
public:
  // The work tables read on the session's work database (its shared one when it
  // has none), the payments in yellow when its workstation asks for it.
  TRelVidaCliente(const SessaoPrograma& Sessao, const TabelasHistoricoVida& Tabelas, const TotaisHistoricoVida& Totais,
                  const QString& Empresa, const QString& Subtitulo);
  ~TRelVidaCliente();
  std::unique_ptr<TRLReport> Relatorio;
  TRLLabel *Titulo, *Empresa, *SubTitulo;
  TRLLabel *QrOs, *QrVendas, *QrPedidos, *QrOrcamento, *QrTratamento, *QrDevolucao;
  TRLImage* Imagem;

private:
  struct Dados;
  std::unique_ptr<Dados> d_;
};
