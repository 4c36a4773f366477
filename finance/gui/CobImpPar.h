#pragma once
// The debt confession instrument ("Instrumento Particular de Composição de
// Dívida", TFormularioParcelamento): creditor and debtor, the origin of the
// debt, the instalment table of the renegotiation with its total, the
// confession and its clauses, the place and date and the signatures. The
// collection screen fills it from the plan and previews it.
#include <QString>
#include <memory>

#include "platform/KvBancoDataSource.h"
#include "platform/KvBancoQuery.h"
#include "platform/KvRelatorio.h"
#include "reports/UntFuncoesGenericas_Relatorios.h"

class TFormularioParcelamento : public TFormularioImpressao {
public:
  TFormularioParcelamento();
  TRLReport* Relatorio() override { return CprImpPreview.get(); }
  void FormClose() override { Parcela.Close(); }

  // The instalment table (Documento, Banco, Cheque, Vencimento, Valor).
  TZQuery Parcela;
  TDataSource DsParcela{&Parcela};
  std::unique_ptr<TRLReport> CprImpPreview;
  TRLImage* Imagem = nullptr;
  TRLLabel *Titulo = nullptr, *QrCredor = nullptr, *QrEnderecoCredor = nullptr, *QrCnpjCredor = nullptr,
           *QrDevedor = nullptr, *QrEnderecoDevedor = nullptr, *QrCnpjDevedor = nullptr;
  TRLMemo *QrOrigemDebito = nullptr, *QrPagamento = nullptr, *QrForo = nullptr;
  TRLBand *ReceberDados = nullptr, *Rodape = nullptr;
  TRLDBResult* TotalReceber = nullptr;
  TRLLabel *QrData = nullptr, *QrAssCredor = nullptr, *QrAssDevedor = nullptr;
};
