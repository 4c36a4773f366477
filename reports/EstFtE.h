#pragma once
// The full services invoice (TFaturaEspecial), A4 portrait: the company's
// header and the invoice's number, emission and nature, the customer's block,
// the amounts in words, the instalment line, the withholdings (CSLL, PIS,
// COFINS, the income tax withheld) and the net amount, one line per item of
// the screen's item list (description and total) and the services' total. The
// caller fills the captions; Monta binds the items and adapts the currency
// and the country.
#include <QString>
#include <memory>

#include "platform/KvBanco.h"
#include "platform/KvRelatorio.h"
#include "reports/UntFuncoesGenericas_Relatorios.h"

class TFaturaEspecial : public TFormularioImpressao {
public:
  // Itens: the screen's item list the detail band walks (description, total).
  // Rede: the database the form's queries are opened on.
  TFaturaEspecial(TZConnection* Rede, TDataSource* Itens);
  ~TFaturaEspecial() override;
  TRLReport* Relatorio() override { return Fatura.get(); }
  void FormClose() override { Cliente.Close(); }

  TZQuery Cliente;
  TDataSource DsCliente{&Cliente};

  std::unique_ptr<TRLReport> Fatura;
  TRLImage* Imagem;
  TRLLabel *QrFatura, *QrNatureza, *QrCNPJ, *QrMensagem, *QrDados, *CpfCnpj, *LbCPF, *LbCep;
  TRLLabel *LbInscricaoEstadual, *LbInscricaoMunicipal;
  TRLDBText *QrInscricaoEstadual, *QrInscricaoMunicipal;
  TRLMemo *QrExtenso, *QRMemo1;
  TRLLabel *QrNumeroFatura, *QrVencimento, *QrValorFatura;
  TRLLabel *LbCsll, *QrCSLL, *LbPis, *QrPIS, *LbCofins, *QrCOFINS, *LbImpostoRenda, *QrImposto, *QrLiquido;
  TRLLabel *M1, *M2, *M3, *M4, *M5, *M6;
  TRLLabel *LbTotalNota, *QrTotalNota;

  // The currency labels; for "ANGOLA" the NIF caption (Nif, "NIF" when empty),
  // "C.P.", no registrations and no withholdings (the net amount is the
  // invoice amount).
  void Monta(const QString& Simbolo, const QString& Pais, const QString& Nif);
};
