#pragma once
// The working values of one NF-e build (FluxoNFe::MontarNFe): its mode, the
// flags its steps set, the per-note sums the items keep for the totals and the
// tax-burden table. Internal to fiscal/nfe.
#include <QString>

#include "fiscal/nfce/UntFuncoesNFCe_Interno.h"
#include "fiscal/nfe/NfeFluxo.h"
#include "stock/UntFuncoesEstoque.h"

class NotaFiscal;

namespace nfetela {

struct FluxoNFe::Montagem {
  RemetenteNFe Remetente = RemetenteNFe::CriarEnviar;
  bool Previa = false;
  QString Tabela, TabelaItens, Prefixo, Modelo = QStringLiteral("55");
  bool SimplesNacional = false, Scan = false, PerguntouCfop = false, CreditoSN = false;
  NotaFiscal* Nota = nullptr;
  // The tax-burden table of the issuer's state and the note's three sums.
  nfce::LeitorIBPTax Ibpt;
  bool IbptCarregada = false;
  double Nacional = 0, Importado = 0, Estadual = 0;
  // The header row's total and discount, its freight (venda.frete) and the buyer's order (placa).
  double Total = 0, Desconto = 0;
  QString RecnoMovimento, Placa;
  double FreteCabecalho = 0;
  // Sums kept over the items.
  double Produtos = 0, Descontos = 0, Acrescimos = 0, BaseIcms = 0, ValorIcms = 0, ValorST = 0, BaseST = 0,
         BaseST2 = 0, BaseSTSimples = 0, ValorSTSimples = 0, ImpostoImportacao = 0, Aduaneiras = 0, Pis = 0,
         Cofins = 0, IpiDevolvido = 0, PrimeiraAliquota = 0;
  QString TipoUltimoItem;
  TotaisImpostos Totais;
};

}  // namespace nfetela
