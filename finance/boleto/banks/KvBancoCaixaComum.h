#pragma once
// What the two classes of bank 104 share (Caixa's registered collection, KvBancoCaixa,
// and its SICOB collection, KvBancoCaixaSicob): the Caixa check digit, the payment
// place, the return codes whose kind and text both classes give alike in each layout,
// and the first eleven fee reasons. Each class looks up its own rows first, then these.
#include <QString>

#include "finance/boleto/KvBoletoTexto.h"
#include "finance/boleto/banks/KvCnabBancos.h"

namespace kvboleto::caixa {

// The Caixa check digit of a text of digits: weights 9, 8, ..., 2, 9, ... from the
// rightmost digit leftwards (a non-digit counts 0), the remainder of the sum by 11,
// 10 giving 0.
inline int Digito(const QString& Texto) {
  int soma = 0, peso = 9;
  for (qsizetype i = Texto.size() - 1; i >= 0; --i) {
    const QChar c = Texto.at(i);
    if (c >= u'0' && c <= u'9') soma += (c.unicode() - u'0') * peso;
    peso = peso == 2 ? 9 : peso - 1;
  }
  const int r = soma % 11;
  return r == 10 ? 0 : r;
}

inline QString LocalPagamento() { return QStringLiteral("Preferencialmente nas Casas Lotéricas até o valor limite"); }

// The bank's customer service as its slips print it, three lines: information,
// complaints and suggestions; people with a hearing or speech impairment; the
// ombudsman. Each class puts the bank's site after them in its own way.
inline QString Atendimento() {
  return QStringLiteral("SAC CAIXA: 0800 726 0101 (informações, reclamações, sugestões e elogios)\r\n"
                        "Para pessoas com deficiência auditiva ou de fala: 0800 726 2492\r\n"
                        "Ouvidoria: 0800 725 7474");
}

// CNAB 240 return codes of the same kind in both classes.
inline constexpr cnab::CodigoTipo kOcorrencias240[] = {
    {2, toRetornoRegistroConfirmado},
    {3, toRetornoRegistroRecusado},
    {4, toRetornoTransferenciaCarteiraEntrada},
    {5, toRetornoTransferenciaCarteiraBaixa},
    {6, toRetornoLiquidado},
    {9, toRetornoBaixado},
    {12, toRetornoRecebimentoInstrucaoConcederAbatimento},
    {13, toRetornoRecebimentoInstrucaoCancelarAbatimento},
    {14, toRetornoRecebimentoInstrucaoAlterarVencimento},
    {17, toRetornoLiquidadoAposBaixaOuNaoRegistro},
    {19, toRetornoRecebimentoInstrucaoProtestar},
    {20, toRetornoRecebimentoInstrucaoSustarProtesto},
    {23, toRetornoEncaminhadoACartorio},
    {24, toRetornoRetiradoDeCartorio},
    {25, toRetornoBaixaPorProtesto},
    {26, toRetornoInstrucaoRejeitada},
    {27, toRetornoAlteracaoUsoCedente},
    {28, toRetornoDebitoTarifas},
    {30, toRetornoAlteracaoOutrosDadosRejeitada},
    {45, toRetornoRecebimentoInstrucaoAlterarDados},
    {51, toRetornoTituloDDAReconhecidoPagador},
    {52, toRetornoTituloDDANaoReconhecidoPagador},
    {53, toRetornoTituloDDARecusadoCIP},
};

// CNAB 240 texts both classes give.
inline constexpr cnab::TextoCodigo kDescricoes240[] = {
    {2, u"02-Entrada Confirmada"},
    {3, u"03-Entrada Rejeitada"},
    {4, u"04-Transferência de Carteira/Entrada"},
    {5, u"05-Transferência de Carteira/Baixa"},
    {6, u"06-Liquidação"},
    {9, u"09-Baixa"},
    {12, u"12-Confirmação Recebimento Instrução de Abatimento"},
    {13, u"13-Confirmação Recebimento Instrução de Cancelamento Abatimento"},
    {14, u"14-Confirmação Recebimento Instrução Alteração de Vencimento"},
    {19, u"19-Confirmação Recebimento Instrução de Protesto"},
    {20, u"20-Confirmação Recebimento Instrução de Sustação/Cancelamento de Protesto"},
    {23, u"23-Remessa a Cartório"},
    {26, u"26-Instrução Rejeitada"},
    {27, u"27-Confirmação do Pedido de Alteração de Outros Dados"},
    {28, u"28-Débito de Tarifas/Custas"},
    {30, u"30-Alteração de Dados Rejeitada"},
    {45, u"45-Alteração de Dados"},
};

// CNAB 400 return codes of the same kind in both classes.
inline constexpr cnab::CodigoTipo kOcorrencias400[] = {
    {1, toRetornoRegistroConfirmado},
    {3, toRetornoAbatimentoConcedido},
    {4, toRetornoAbatimentoCancelado},
    {5, toRetornoVencimentoAlterado},
    {6, toRetornoAlteracaoUsoCedente},
    {7, toRetornoPrazoProtestoAlterado},
    {8, toRetornoPrazoDevolucaoAlterado},
    {9, toRetornoDadosAlterados},
    {10, toRetornoAlteracaoReemissaoBloquetoConfirmada},
    {11, toRetornoAlteracaoOpcaoProtestoParaDevolucaoConfirmada},
    {12, toRetornoAlteracaoOpcaoDevolucaoParaProtestoConfirmada},
    {20, toRetornoTituloEmSer},
    {21, toRetornoLiquidado},
    {22, toRetornoLiquidadoEmCartorio},
    {23, toRetornoBaixadoPorDevolucao},
    {25, toRetornoBaixaPorProtesto},
    {26, toRetornoEncaminhadoACartorio},
    {27, toRetornoProtestoSustado},
    {28, toRetornoEstornoProtesto},
    {29, toRetornoProtestoOuSustacaoEstornado},
    {30, toRetornoRecebimentoInstrucaoAlterarDados},
    {31, toRetornoTarifaDeManutencaoDeTitulosVencidos},
    {32, toRetornoOutrasTarifasAlteracao},
    {33, toRetornoEstornoBaixaLiquidacao},
    {99, toRetornoRegistroRecusado},
};

// CNAB 400 texts both classes give.
inline constexpr cnab::TextoCodigo kDescricoes400[] = {
    {1, u"01-Entrada Confirmada"},
    {3, u"03-Abatimento Concedido"},
    {4, u"04-Abatimento Cancelado"},
    {5, u"05-Vencimento Alterado"},
    {6, u"06-Uso da Empresa Alterado"},
    {7, u"07-Prazo de Protesto Alterado"},
    {8, u"08-Prazo de Devolução Alterado"},
    {9, u"09-Alteração Confirmada"},
    {10, u"10-Alteração com Reemissão de Bloqueto Confirmada"},
    {20, u"20-Em Ser"},
    {21, u"21-Liquidação"},
    {22, u"22-Liquidação em Cartório"},
    {23, u"23-Baixa por Devolução"},
    {25, u"25-Baixa por Protesto"},
    {26, u"26-Título Enviado para Cartório"},
    {27, u"27-Sustação de Protesto"},
    {28, u"28-Estorno de Protesto"},
    {29, u"29-Estorno de Sustação de Protesto"},
    {30, u"30-Alteração de Título"},
    {31, u"31-Tarifa sobre Título Vencido"},
    {32, u"32-Outras Tarifas de Alteração"},
    {33, u"33-Estorno de Baixa / Liquidação"},
    {99, u"99-Rejeição do Título"},
};

// Fee reasons 1 to 11 (debit of fees), both classes; Caixa's registered collection
// has more of its own.
inline constexpr cnab::TextoCodigo kTarifas[] = {
    {1, u"01-Tarifa de Extrato de Posição"},
    {2, u"02-Tarifa de Manutenção de Título Vencido"},
    {3, u"03-Tarifa de Sustação"},
    {4, u"04-Tarifa de Protesto"},
    {5, u"05-Tarifa de Outras Instruções"},
    {6, u"06-Tarifa de Outras Ocorrências"},
    {7, u"07-Tarifa de Envio de Duplicata ao Sacado"},
    {8, u"08-Custas de Protesto"},
    {9, u"09-Custas de Sustação de Protesto"},
    {10, u"10-Custas de Cartório Distribuidor"},
    {11, u"11-Custas de Edital"},
};

// The kind of a code in the class's own rows, then in the shared ones;
// toTipoOcorrenciaNenhum when neither has it.
template <std::size_t A, std::size_t B>
TKvTipoOcorrencia Tipo(const cnab::CodigoTipo (&Proprios)[A], const cnab::CodigoTipo (&Comuns)[B], int Codigo) {
  TKvTipoOcorrencia t = toTipoOcorrenciaNenhum;
  return cnab::TipoDoCodigo(Proprios, Codigo, t) || cnab::TipoDoCodigo(Comuns, Codigo, t) ? t : toTipoOcorrenciaNenhum;
}

// The two-digit code of a kind in the class's own rows, then in the shared ones;
// empty when neither has it.
template <std::size_t A, std::size_t B>
QString Codigo(const cnab::CodigoTipo (&Proprios)[A], const cnab::CodigoTipo (&Comuns)[B], TKvTipoOcorrencia Tipo) {
  int c = cnab::CodigoDoTipo(Proprios, Tipo);
  if (c < 0) c = cnab::CodigoDoTipo(Comuns, Tipo);
  return c < 0 ? QString() : InteiroComZeros(c, 2);
}

// The text of a code in the class's own rows, then in the shared ones; empty when none.
template <std::size_t A, std::size_t B>
QString Texto(const cnab::TextoCodigo (&Proprios)[A], const cnab::TextoCodigo (&Comuns)[B], int Codigo) {
  const char16_t* t = cnab::TextoDoCodigo(Proprios, Codigo);
  if (!t) t = cnab::TextoDoCodigo(Comuns, Codigo);
  return t ? QString::fromUtf16(t) : QString();
}

}  // namespace kvboleto::caixa
