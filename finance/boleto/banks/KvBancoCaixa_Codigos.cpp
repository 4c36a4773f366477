// Caixa's code tables (registered collection): return occurrence codes and their kinds
// and texts for each layout (the rows both classes of bank 104 share are in
// KvBancoCaixaComum.h), the reasons by kind, the remittance instruction and movement
// codes and the settlement channels of a CNAB 240 return. Texts exactly as the bank
// lists them.
#include "finance/boleto/KvBoleto.h"
#include "finance/boleto/banks/KvBancoCaixa.h"
#include "finance/boleto/banks/KvBancoCaixaComum.h"

namespace kvboleto {

namespace {

// CNAB 240 codes of this class only; 17 reads but writes back as no code.
const cnab::CodigoTipo kOcorrencias240Caixa[] = {
    {1, toRetornoSolicitacaoImpressaoTituloConfirmada},
    {7, toRetornoRecebimentoInstrucaoConcederDesconto},
    {8, toRetornoRecebimentoInstrucaoCancelarDesconto},
    {35, toRetornoConfirmacaoInclusaoBancoSacado},
    {36, toRetornoConfirmacaoAlteracaoBancoSacado},
    {37, toRetornoConfirmacaoExclusaoBancoSacado},
    {38, toRetornoEmissaoBloquetoBancoSacado},
    {39, toRetornoManutencaoSacadoRejeitada},
    {40, toRetornoEntradaTituloBancoSacadoRejeitada},
    {41, toRetornoManutencaoBancoSacadoRejeitada},
    {44, toRetornoBaixaOuLiquidacaoEstornada},
    {46, toRetornoLiquidadoOnLine},
    {47, toRetornoEstornoLiquidacaoOnLine},
    {61, toRetornoConfirmacaoAlteracaoValorNominal},
    {62, toRetornoConfirmacaoAlteracaoValorPercentualMinimoMaximo},
};

// These rows give texts only; kinds are in kOcorrencias240Caixa above. Codes 24, 25, 51, 52 and 53
// have a text here but no kind in that table, so for them a kind can come only from
// caixa::kOcorrencias240. A code added to one table may need its row in the other.
const cnab::TextoCodigo kDescricoes240Caixa[] = {
    {1, u"01-Solicitação de Impressão de Títulos Confirmada"},
    {7, u"07-Confirmação do Recebimento da Instrução de Desconto"},
    {8, u"08-Confirmação do Recebimento do Cancelamento do Desconto"},
    {24, u"24-Retirada de Cartório"},
    {25, u"25-Protestado e Baixado (Baixa por ter sido protestado)"},
    {35, u"35-Confirmação de Inclusão Banco de Sacado"},
    {36, u"36-Confirmação de Alteração Banco de Sacado"},
    {37, u"37-Confirmação de Exclusão Banco de Sacado"},
    {38, u"38-Emissão de Bloquetos de Banco de Sacado"},
    {39, u"39-Manutenção de Sacado Rejeitada"},
    {40, u"40-Entrada de Título via Banco de Sacado Rejeitada"},
    {41, u"41-Manutenção de Banco de Sacado Rejeitada"},
    {44, u"44-Estorno de Baixa / Liquidação"},
    {46, u"46-Liquidação On-line"},
    {47, u"47-Estorno de Liquidação On-line"},
    {51, u"51-Título DDA Reconhecido pelo Sacado"},
    {52, u"52-Título DDA Não Reconhecido pelo Sacado"},
    {53, u"53-Título DDA Recusado pela CIP"},
    {61, u"61-Confirmação de Alteração do Valor Nominal do Título"},
    {62, u"62-Confirmação de Alteração do Valor/Percentual Mínimo/Máximo"},
};

// The CNAB 400 numbering is separate from the CNAB 240 one, so a row can't be moved between the
// two sets: here toRetornoDebitoTarifas is 34, a number that kOcorrencias240Caixa doesn't have.
// Both tables have a shared counterpart in the namespace caixa.
const cnab::CodigoTipo kOcorrencias400Caixa[] = {
    {2, toRetornoBaixaManualConfirmada},
    {34, toRetornoDebitoTarifas},
};

// Codes 11 and 12 have a text here and no kind in kOcorrencias400Caixa. TipoOcorrenciaToDescricao
// starts from a kind, so it reaches these two texts only if the shared table ties a kind to their
// codes.
const cnab::TextoCodigo kDescricoes400Caixa[] = {
    {2, u"02-Baixa Manual Confirmada"},
    {11, u"11-Alteração da Opção de Protesto para Devolução Confirmada"},
    {12, u"12-Alteração da Opção de Devolução para Protesto Confirmada"},
    {34, u"34-Tarifas Diversas"},
};

// CNAB 240 reasons: refusals and confirmations, settlement or write-off channels, fees
// (beyond the eleven both classes share).
const cnab::TextoCodigo kRejeicoes240Caixa[] = {
    {1, u"01-Código do Banco Inválido"},
    {2, u"02-Código do Registro Inválido"},
    {3, u"03-Código do Segmento Inválido"},
    {4, u"04-Código do Movimento não Permitido p/ Carteira"},
    {5, u"05-Código do Movimento Inválido"},
    {6, u"06-Tipo Número Inscrição Cedente Inválido"},
    {7, u"07-Agencia/Conta/DV Inválidos"},
    {8, u"08-Nosso Número Inválido"},
    {9, u"09-Nosso Número Duplicado"},
    {10, u"10-Carteira Inválida"},
    {11, u"11-Data de Geração Inválida"},
    {12, u"12-Tipo de Documento Inválido"},
    {13, u"13-Identif. Da Emissão do Bloqueto Inválida"},
    {14, u"14-Identif. Da Distribuição do Bloqueto Inválida"},
    {15, u"15-Características Cobrança Incompatíveis"},
    {16, u"16-Data de Vencimento Inválida"},
    {17, u"17-Data de Vencimento Anterior a Data de Emissão"},
    {18, u"18-Vencimento fora do prazo de operação"},
    {19, u"19-Título a Cargo de Bco Correspondentes c/ Vencto Inferior a XX Dias"},
    {20, u"20-Valor do Título Inválido"},
    {21, u"21-Espécie do Título Inválida"},
    {22, u"22-Espécie do Título Não Permitida para a Carteira"},
    {23, u"23-Aceite Inválido"},
    {24, u"24-Data da Emissão Inválida"},
    {25, u"25-Data da Emissão Posterior a Data de Entrada"},
    {26, u"26-Código de Juros de Mora Inválido"},
    {27, u"27-Valor/Taxa de Juros de Mora Inválido"},
    {28, u"28-Código do Desconto Inválido"},
    {29, u"29-Valor do Desconto Maior ou Igual ao Valor do Título"},
    {30, u"30-Desconto a Conceder Não Confere"},
    {31, u"31-Concessão de Desconto - Já Existe Desconto Anterior"},
    {32, u"32-Valor do IOF Inválido"},
    {33, u"33-Valor do Abatimento Inválido"},
    {34, u"34-Valor do Abatimento Maior ou Igual ao Valor do Título"},
    {35, u"35-Valor Abatimento a Conceder Não Confere"},
    {36, u"36-Concessão de Abatimento - Já Existe Abatimento Anterior"},
    {37, u"37-Código para Protesto Inválido"},
    {38, u"38-Prazo para Protesto Inválido"},
    {39, u"39-Pedido de Protesto Não Permitido para o Título"},
    {40, u"40-Título com Ordem de Protesto Emitida"},
    {41, u"41-Pedido Cancelamento/Sustação p/ Títulos sem Instrução Protesto"},
    {42, u"42-Código para Baixa/Devolução Inválido"},
    {43, u"43-Prazo para Baixa/Devolução Inválido"},
    {44, u"44-Código da Moeda Inválido"},
    {45, u"45-Nome do Sacado Não Informado"},
    {46, u"46-Tipo/Número de Inscrição do Sacado Inválidos"},
    {47, u"47-Endereço do Sacado Não Informado"},
    {48, u"48-CEP Inválido"},
    {49, u"49-CEP Sem Praça de Cobrança (Não Localizado)"},
    {50, u"50-CEP Referente a um Banco Correspondente"},
    {51, u"51-CEP incompatível com a Unidade da Federação"},
    {52, u"52-Unidade da Federação Inválida"},
    {53, u"53-Tipo/Número de Inscrição do Sacador/Avalista Inválidos"},
    {54, u"54-Sacador/Avalista Não Informado"},
    {55, u"55-Nosso número no Banco Correspondente Não Informado"},
    {56, u"56-Código do Banco Correspondente Não Informado"},
    {57, u"57-Código da Multa Inválido"},
    {58, u"58-Data da Multa Inválida"},
    {59, u"59-Valor/Percentual da Multa Inválido"},
    {60,
     u"60-Movimento para Título Não Cadastrado. Erro genérico para as situações:\r\n\"Cedente não cadastrado\" ou\r\n\"Agência Cedente não cadastrada ou desativada\""},
    {61, u"61-Alteração da Agência Cobradora/DV Inválida"},
    {62, u"62-Tipo de Impressão Inválido"},
    {63, u"63-Entrada para Título já Cadastrado"},
    {64, u"64-Entrada Inválida para Cobrança Caucionada"},
    {65, u"65-CEP do Sacado não encontrado"},
    {66, u"66-Agencia Cobradora não encontrada"},
    {67, u"67-Agencia Cedente não encontrada"},
    {68, u"68-Movimentação inválida para título"},
    {69, u"69-Alteração de dados inválida"},
    {70, u"70-Apelido do cliente não cadastrado"},
    {71, u"71-Erro na composição do arquivo"},
    {72, u"72-Lote de serviço inválido"},
    {73, u"73-Código do Cedente inválido"},
    {74, u"74-Cedente não pertencente a Cobrança Eletrônica"},
    {75, u"75-Nome da Empresa inválido"},
    {76, u"76-Nome do Banco inválido"},
    {77, u"77-Código da Remessa inválido"},
    {78, u"78-Data/Hora Geração do arquivo inválida"},
    {79, u"79-Número Sequencial do arquivo inválido"},
    {80, u"80-Versão do Lay out do arquivo inválido"},
    {81, u"81-Literal REMESSA-TESTE - Válido só p/ fase testes"},
    {82, u"82-Literal REMESSA-TESTE - Obrigatório p/ fase testes"},
    {83, u"83-Tp Número Inscrição Empresa inválido"},
    {84, u"84-Tipo de Operação inválido"},
    {85, u"85-Tipo de serviço inválido"},
    {86, u"86-Forma de lançamento inválido"},
    {87, u"87-Número da remessa inválido"},
    {88, u"88-Número da remessa menor/igual remessa anterior"},
    {89, u"89-Lote de serviço divergente"},
    {90, u"90-Número sequencial do registro inválido"},
    {91, u"91-Erro seq de segmento do registro detalhe"},
    {92, u"92-Cod movto divergente entre grupo de segm"},
    {93, u"93-Qtde registros no lote inválido"},
    {94, u"94-Qtde registros no lote divergente"},
    {95, u"95-Qtde lotes no arquivo inválido"},
    {96, u"96-Qtde lotes no arquivo divergente"},
    {97, u"97-Qtde registros no arquivo inválido"},
    {98, u"98-Qtde registros no arquivo divergente"},
    {99, u"99-Código de DDD inválido"},
};

// Serves two kinds of occurrence, a settled title and a written-off one, so payment channels and
// the reasons for a write-off (12 to 14) stand in one list. Code 1 has no row and gets the
// fallback text. The names match kCanaisCaixa, but here each carries its code in front.
const cnab::TextoCodigo kLiquidacoes240Caixa[] = {
    {2, u"02-Casa Lotérica"},
    {3, u"03-Agências CAIXA"},
    {4, u"04-Compensação Eletrônica"},
    {5, u"05-Compensação Convencional"},
    {6, u"06-Internet Banking"},
    {7, u"07-Correspondente Bancário"},
    {8, u"08-Em Cartório"},
    {9, u"09-Comandada Banco"},
    {10, u"10-Comandada Cliente via Arquivo"},
    {11, u"11-Comandada Cliente On-line"},
    {12, u"12-Decurso Prazo - Cliente"},
    {13, u"13-Decurso Prazo - Banco"},
    {14, u"14-Protestado"},
};

// The numbers have gaps, such as 22 to 30. A code missing here may still be in caixa::kTarifas,
// which is why fees are looked up through caixa::Texto with both tables and not with a single
// search.
const cnab::TextoCodigo kTarifas240Caixa[] = {
    {12, u"12-Redisponibilização de Arquivo Retorno Eletrônico"},
    {13, u"13-Tarifa Sobre Registro Cobrada na Baixa/Liquidação"},
    {14, u"14-Tarifa Sobre Reapresentação Automática"},
    {15, u"15-Banco de Sacados"},
    {16, u"16-Tarifa Sobre Informações Via Fax"},
    {17, u"17-Entrega Aviso Disp Bloqueto via e-amail ao sacado (s/ emissão Bloqueto)"},
    {18, u"18-Emissão de Bloqueto Pré-impresso CAIXA matricial"},
    {19, u"19-Emissão de Bloqueto Pré-impresso CAIXA A4"},
    {20, u"20-Emissão de Bloqueto Padrão CAIXA"},
    {21, u"21-Emissão de Bloqueto/Carnê"},
    {31, u"31-Emissão de Aviso de Vencido"},
    {42, u"42-Alteração cadastral de dados do título - sem emissão de aviso"},
    {45, u"45-Emissão de 2ª via de Bloqueto Cobrança Registrada"},
};

// CNAB 400 reasons: settlement channels, refusals (without their code), the fee of an
// overdue title by what was done.
const cnab::TextoCodigo kLiquidacoes400Caixa[] = {
    {2, u"02-Unidade Lotérica"},
    {3, u"03-Agências CAIXA"},
    {4, u"04-Compensação Eletrônica"},
    {6, u"06-Internet Banking"},
    {7, u"07-Correspondente CAIXAqui"},
    {8, u"08-Em Cartório"},
    {9, u"09-Comandada Banco"},
    {10, u"10-Comandada Cliente via Arquivo"},
    {11, u"11-Comandada Cliente On-line"},
};

// The code is not part of these texts, so a caller that wants to show it must take it from the
// return line. Codes 56 to 59 share one text, which means that a text can't be turned back into
// its code.
const cnab::TextoCodigo kRejeicoes400Caixa[] = {
    {1, u"Remessa sem registro tipo 0"},
    {2, u"Identificação inválida da Empresa na CAIXA"},
    {3, u"Número Inválido da Remessa"},
    {4, u"Beneficiário não pertence a Cobrança Eletrônica"},
    {5, u"Código da Remessa Inválido"},
    {6, u"Literal da Remessa Inválido"},
    {7, u"Código de Serviço Inválido"},
    {8, u"Literal de Serviço Inválido"},
    {9, u"Código do Banco Inválido"},
    {10, u"Nome do Banco Inválido"},
    {11, u"Data de gravação Inválida"},
    {12, u"Número de Remessa já Processada"},
    {13, u"Tipo de registro esperado Inválido"},
    {14, u"Tipo de Ocorrência Inválido"},
    {15, u"Literal Remessa Inválida para fase de Testes"},
    {16, u"Identificação da empresa no Registro tipo 0 difere da identificação no Registro Tipo 1"},
    {17, u"Identificação na CAIXA inválida (Nosso Número)"},
    {18, u"Código da Carteira inválido"},
    {19, u"Número seqüencial do Registro Inválido"},
    {20, u"Tipo de Inscrição da empresa Inválido"},
    {21, u"Número de Inscrição da empresa Inválido"},
    {22, u"Literal REM.TST válida somente para a fase de Testes"},
    {23, u"Taxa de Comissão de Permanência Inválida"},
    {24, u"Nosso Número inválido para Cobrança Registrada emissão Beneficiário (14)"},
    {25, u"Dígito do Nosso Número não confere"},
    {26, u"Data de vencimento inválida"},
    {27, u"Valor do título inválido"},
    {28, u"Espécie de título Inválida"},
    {29, u"Código de Aceite Inválido"},
    {30, u"Data de emissão do título inválida"},
    {31, u"Instrução de Cobrança 1 Inválida"},
    {32, u"Instrução de Cobrança 2 Inválida"},
    {33, u"Instrução de Cobrança 3 Inválida"},
    {34, u"Valor de Juros Inválido"},
    {35, u"Data do Desconto Inválida"},
    {36, u"Valor do Desconto Inválido"},
    {37, u"Valor do IOF Inválido"},
    {38, u"Valor do Abatimento Inválido"},
    {39, u"Tipo de Inscrição do Pagador Inválido"},
    {40, u"Número de Inscrição do Pagador Inválido"},
    {41, u"Número de Inscrição do Pagador obrigatório"},
    {42, u"Nome do Pagador obrigatório"},
    {43, u"Endereço do Pagador obrigatório"},
    {44, u"CEP do Pagador Inválido"},
    {45, u"Cidade do Pagador obrigatório"},
    {46, u"Estado do Pagador obrigatório"},
    {47, u"Data da multa inválida"},
    {48, u"Valor da multa inválido"},
    {49, u"Prazo de protesto/devolução inválido"},
    {50, u"Prazo do protesto inválido"},
    {51, u"Prazo de devolução inválido"},
    {52, u"Moeda inválida"},
    {53, u"“USO DA EMPRESA” obrigatório"},
    {54, u"Remessa sem registro tipo 9"},
    {55, u"Solicitacao nao permitida para titulo incluido somente para protesto"},
    {56, u"Identificacao inválida da empresa na CAIXA"},
    {57, u"Identificacao inválida da empresa na CAIXA"},
    {58, u"Identificacao inválida da empresa na CAIXA"},
    {59, u"Identificacao inválida da empresa na CAIXA"},
    {60, u"Identificação da emissão do bloqueto inválida"},
    {61, u"Tipo de entrega inválido"},
    {62, u"Modalidade do titulo inválida"},
    {63, u"Forma de entrega de bloq.inválida para emis. banco"},
    {64, u"Forma de entrega de bloq.inválida para emis.cedente"},
    {65, u"Forma de emissao de bloqueto inválida"},
    {66, u"E-mail inválido"},
    {67, u"Número do DDD do celular do sacado inválido"},
    {68, u"Número do celular do sacado inválido"},
    {69, u"Tipo de mensagem de envio SMS inválido"},
    {70, u"Envio de sms do cedente inválido"},
    {71, u"Reenvio de SMS diferente de SMS ou SMS e postagem inválido"},
};

// Read only for toRetornoTarifaDeManutencaoDeTitulosVencidos. The number says which operation the
// fee was charged for, so 5 is a change of due date here, while the same 5 under a refusal is an
// invalid remittance code.
const cnab::TextoCodigo kManutencao400Caixa[] = {
    {1, u"01-Entrada de Título"},
    {2, u"02-Pedido de Baixa"},
    {3, u"03-Concessão de Abatimento"},
    {4, u"04-Cancelamento de Abatimento"},
    {5, u"05-Alteração de Vencimento"},
    {6, u"06-Alteração do uso da Empresa"},
    {7, u"07-Alteração do Prazo de Protesto"},
    {8, u"08-Alteração do Prazo de Devolução"},
    {9, u"09-Alteração de outros dados"},
    {10, u"10-Alt de dados c/ emissão / emissão de bloqueto"},
    {11, u"11-Alteração da opção de Protesto para Devolução"},
    {12, u"12-Alteração da opção de Devolução para Protesto"},
};

// The settlement channel of a CNAB 240 return (segment T, positions 214-215).
const cnab::TextoCodigo kCanaisCaixa[] = {
    {2, u"Casa Lotérica"},
    {3, u"Agências CAIXA"},
    {4, u"Compensação Eletrônica"},
    {5, u"Compensação Convencional"},
    {6, u"Internet Banking"},
    {7, u"Correspondente Bancário"},
    {8, u"Em Cartório"},
    {9, u"Comandada Banco"},
    {10, u"Comandada Cliente via Arquivo"},
    {11, u"Comandada Cliente On-line"},
    {12, u"Decurso Prazo - Cliente"},
    {13, u"Decurso Prazo - Banco"},
    {14, u"Protestado"},
};

// Remittance instruction codes, both ways (48 reads only).
const cnab::CodigoTipo kInstrucoesCaixa[] = {
    {2, toRemessaBaixar},
    {4, toRemessaConcederAbatimento},
    {5, toRemessaCancelarAbatimento},
    {6, toRemessaAlterarVencimento},
    {7, toRemessaConcederDesconto},
    {8, toRemessaCancelarDesconto},
    {9, toRemessaProtestar},
    {10, toRemessaCancelarInstrucaoProtestoBaixa},
    {11, toRemessaCancelarInstrucaoProtesto},
    {12, toRemessaAlterarJurosEMora},
    {13, toRemessaDispensarJuros},
    {14, toRemessaAlterarValorPercentualMulta},
    {15, toRemessaDispensarCobrancaDeMulta},
    {16, toRemessaAlterarValorDataDeDesconto},
    {17, toRemessaNaoConcederDesconto},
    {18, toRemessaAlterarValorDeAbatimento},
    {31, toRemessaAlterarNomeEnderecoSacado},
    {33, toRemessaAlterarDadosRateioDeCredito},
    {34, toRemessaPedidoDeCancelamentoDadosDoRateioDeCredito},
    {37, toRemessaAlterarDadosPagador},
    {47, toRemessaAlterarValorTitulo},
    {48, toRemessaAlterarValorMinimo},
};

}  // namespace

// Turns the occurrence code of a return line into a kind. The layout must be set before the return
// is read, because it alone decides which pair of tables gives the code its meaning.
TKvTipoOcorrencia TKvCaixaEconomica::CodOcorrenciaToTipo(int Codigo) {
  // Each call passes the table of this class together with the shared one of the same layout.
  // Mixing the layouts would still compile, since the rows have the same type, and would give
  // wrong kinds without any error.
  return Boleto().LayoutRemessa == c240 ? caixa::Tipo(kOcorrencias240Caixa, caixa::kOcorrencias240, Codigo)
                                        : caixa::Tipo(kOcorrencias400Caixa, caixa::kOcorrencias400, Codigo);
}

// The reverse of CodOcorrenciaToTipo for the same layout, with one exception in CNAB 240.
// TipoOcorrenciaToDescricao depends on it, so a kind that loses its code here also loses the way
// to its text.
QString TKvCaixaEconomica::TipoOcorrenciaToCod(TKvTipoOcorrencia Tipo) {
  // CNAB 400 leaves first, so the exception below touches CNAB 240 alone; in CNAB 400 that same
  // kind goes through the ordinary search.
  if (Boleto().LayoutRemessa != c240) return caixa::Codigo(kOcorrencias400Caixa, caixa::kOcorrencias400, Tipo);
  // Code 17 reads as a payment after a write-off; that kind has no code to write back.
  if (Tipo == toRetornoLiquidadoAposBaixaOuNaoRegistro) return QString();
  // Only the kinds not caught above get here. Putting this search before the test would let a row
  // for code 17 in the shared table answer for the excluded kind.
  return caixa::Codigo(kOcorrencias240Caixa, caixa::kOcorrencias240, Tipo);
}

// Goes from kind to code and from code to text, so no table of texts by kind is needed. In CNAB
// 400, for example, toRetornoBaixaManualConfirmada stands at code 2, and row 2 of the texts reads
// "02-Baixa Manual Confirmada". Both steps use the layout in force at the call.
QString TKvCaixaEconomica::TipoOcorrenciaToDescricao(TKvTipoOcorrencia Tipo) {
  // Set to 0 at the start because the result of LeInteiro isn't tested below. The code can be an
  // empty string, as it is for the CNAB 240 kind that has nothing to write back, and 0 is no code
  // of the tables in this file.
  qint64 codigo = 0;
  LeInteiro(TipoOcorrenciaToCod(Tipo), codigo);
  // LeInteiro fills a 64-bit number while the tables hold an int. The conversion loses nothing, as
  // the codes have two digits at most.
  return Boleto().LayoutRemessa == c240 ? caixa::Texto(kDescricoes240Caixa, caixa::kDescricoes240, int(codigo))
                                        : caixa::Texto(kDescricoes400Caixa, caixa::kDescricoes400, int(codigo));
}

// The kind picks the table and the code picks the row, because the bank reuses its numbers. In
// CNAB 240, code 8 is "08-Nosso Número Inválido" for a refused title and "08-Em Cartório" for a
// settled one. The kind must therefore be known before a reason can be described.
QString TKvCaixaEconomica::CodMotivoRejeicaoToDescricao(TKvTipoOcorrencia Tipo, int Codigo) {
  // Stays null until a search finds a row. The ends of both branches rely on this to tell a
  // described code from an unknown one.
  const char16_t* t = nullptr;
  if (Boleto().LayoutRemessa == c240) {
    switch (Tipo) {
      // A confirmed registration shares the list of the refusals, so its reasons are described
      // from the same texts and must not be taken as proof that the title was refused.
      case toRetornoAlteracaoOutrosDadosRejeitada:
      case toRetornoInstrucaoRejeitada:
      case toRetornoRegistroConfirmado:
      case toRetornoRegistroRecusado:
        t = cnab::TextoDoCodigo(kRejeicoes240Caixa, Codigo);
        break;
      // A write-off and a settlement both say through which channel they came, so 10 reads
      // "10-Comandada Cliente via Arquivo" for either kind.
      case toRetornoBaixado:
      case toRetornoLiquidado:
        t = cnab::TextoDoCodigo(kLiquidacoes240Caixa, Codigo);
        break;
      // Fees need two tables, so this case returns by itself and leaves t unused. The braces are
      // required: without them the jump to default would cross the initialization of tarifa, which
      // C++ doesn't allow.
      case toRetornoDebitoTarifas: {
        const QString tarifa = caixa::Texto(kTarifas240Caixa, caixa::kTarifas, Codigo);
        // An empty result means that neither fee table has the code; it then gets the same
        // fallback as the other kinds with reasons.
        return tarifa.isEmpty() ? MotivoSemDescricao(Codigo) : tarifa;
      }
      // A kind without a list of reasons gives an empty text whatever the code, and not the
      // fallback. The caller can tell "no reason applies" from "reason not in the table".
      default:
        return QString();
    }
    // Only kinds that have a table get here, so a null t means that the code itself is missing
    // from it, such as 0 for a refusal.
    return t ? QString::fromUtf16(t) : MotivoSemDescricao(Codigo);
  }
  // From here on the layout is not CNAB 240. Fewer kinds have reasons: a confirmed registration,
  // for example, has a list above and none here.
  switch (Tipo) {
    case toRetornoBaixado:
    case toRetornoLiquidado:
      t = cnab::TextoDoCodigo(kLiquidacoes400Caixa, Codigo);
      // Channel 5 is in the CNAB 240 list but not in the CNAB 400 one, so it ends in the fallback
      // here. This case returns at once because the line after the switch answers an unknown code
      // with an empty text.
      return t ? QString::fromUtf16(t) : MotivoSemDescricao(Codigo);
    case toRetornoRegistroRecusado:
      // Leaves by break so that an unknown refusal code ends as an empty text, unlike an unknown
      // settlement channel just above. The text found has no code in front: 26 gives "Data de
      // vencimento inválida".
      t = cnab::TextoDoCodigo(kRejeicoes400Caixa, Codigo);
      break;
    case toRetornoTarifaDeManutencaoDeTitulosVencidos:
      t = cnab::TextoDoCodigo(kManutencao400Caixa, Codigo);
      break;
    default:
      break;
  }
  // Null here covers two cases alike: a kind that has no list, and a refusal or overdue fee whose
  // code is not in its list.
  return t ? QString::fromUtf16(t) : QString();
}

// Reads a remittance code back into its kind with one table for both layouts. Code 1 has no row
// and needs none, because whatever is not found counts as a registration: 2 gives toRemessaBaixar,
// while 1 and 99 both give toRemessaRegistrar. A caller can't tell an unknown code from a true
// registration.
TKvTipoOcorrencia TKvCaixaEconomica::CodOcorrenciaToTipoRemessa(int Codigo) {
  TKvTipoOcorrencia t = toRemessaRegistrar;
  return cnab::TipoDoCodigo(kInstrucoesCaixa, Codigo, t) ? t : toRemessaRegistrar;
}

// Writes the two-digit code of an instruction, so toRemessaBaixar becomes "02" and
// toRemessaAlterarValorTitulo "47". A new kind needs a row in kInstrucoesCaixa, or it goes out as
// the registration of a title.
QString TKvCaixaEconomica::TipoOcorrenciaToCodRemessa(TKvTipoOcorrencia Tipo) {
  // The minimum value's instruction reads from 48 and is not written: a registration.
  const int c = Tipo == toRemessaAlterarValorMinimo ? -1 : cnab::CodigoDoTipo(kInstrucoesCaixa, Tipo);
  // A negative number marks a kind without a row, and also the minimum value excluded above.
  // toRemessaRegistrar itself has no row and gets its "01" by this path.
  return c < 0 ? QStringLiteral("01") : InteiroComZeros(c, 2);
}

// Names the channel without its code, as opposed to the "06-..." form of the reasons: 6 gives
// "Internet Banking". The layout isn't tested, although the table is that of CNAB 240.
QString TKvCaixaEconomica::CodigoLiquidacaoToDescricao(int Codigo) {
  const char16_t* t = cnab::TextoDoCodigo(kCanaisCaixa, Codigo);
  // A code outside 2 to 14 gives an empty text and no error, so a return line without a channel
  // can pass through here.
  return t ? QString::fromUtf16(t) : QString();
}

}  // namespace kvboleto
