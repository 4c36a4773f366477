// The occurrence and reason codes of Banco do Brasil, and Banco da Amazônia's
// differences to them: return codes to kinds and back by layout, the bank's texts of
// the codes, the ten reason tables and the remittance instruction codes.
#include "finance/boleto/KvBanco.h"
#include "finance/boleto/KvBancoClass.h"
#include "finance/boleto/KvBoleto.h"
#include "finance/boleto/banks/KvBancoBrasil.h"
#include "finance/boleto/banks/KvCnabBancos.h"

namespace kvboleto::bb {

namespace {

using cnab::CodigoDoTipo;
using cnab::TipoDoCodigo;
using CodigoTipoBB = cnab::CodigoTipo;
using TextoCodigoBB = cnab::TextoCodigo;

// Return code to kind: the layout's table first, then the common one.
const CodigoTipoBB kCodigoTipo240BB[] = {
    {3, toRetornoRegistroRecusado},
    {4, toRetornoTransferenciaCarteiraEntrada},
    {5, toRetornoTransferenciaCarteiraBaixa},
    {15, toRetornoBaixadoFrancoPagamento},
    {17, toRetornoLiquidadoSemRegistro},
    {20, toRetornoRecebimentoInstrucaoSustarProtesto},
    {24, toRetornoRetiradoDeCartorio},
    {25, toRetornoBaixaPorProtesto},
    {26, toRetornoInstrucaoRejeitada},
    {27, toRetornoAlteracaoUsoCedente},
    {28, toRetornoDebitoTarifas},
    {29, toRetornoOcorrenciasDoSacado},
    {30, toRetornoAlteracaoDadosRejeitados},
    {50, toRetornoChequePendenteCompensacao},
    {85, toRetornoInclusaoDeNegativacao},
    {86, toRetornoExclusaoDeNegativacao},
};
// Read for any layout other than CNAB 240. It is kept apart from the 240 table because the same
// number means something else: 15 is a settlement at the registry here and a payment waiver there,
// 28 is the upkeep of an overdue title here and a tariff debit there. A code added here needs its
// text in kDescricoes400BB too.
const CodigoTipoBB kCodigoTipo400BB[] = {
    {3, toRetornoComandoRecusado},
    {5, toRetornoLiquidadoSemRegistro},
    {7, toRetornoLiquidadoPorConta},
    {8, toRetornoLiquidadoSaldoRestante},
    {10, toRetornoBaixaSolicitada},
    {15, toRetornoLiquidadoEmCartorio},
    {16, toRetornoConfirmacaoAlteracaoJurosMora},
    {20, toRetornoDebitoEmConta},
    {21, toRetornoNomeSacadoAlterado},
    {22, toRetornoEnderecoSacadoAlterado},
    {24, toRetornoProtestoSustado},
    {25, toRetornoJurosDispensados},
    {28, toRetornoManutencaoTituloVencido},
    {31, toRetornoDescontoConcedido},
    {32, toRetornoDescontoCancelado},
    {33, toRetornoDescontoRetificado},
    {34, toRetornoAlterarDataDesconto},
    {35, toRetornoRecebimentoInstrucaoAlterarJuros},
    {36, toRetornoRecebimentoInstrucaoDispensarJuros},
    {37, toRetornoDispensarIndexador},
    {38, toRetornoDispensarPrazoLimiteRecebimento},
    {39, toRetornoAlterarPrazoLimiteRecebimento},
    {46, toRetornoChequePendenteCompensacao},
    {72, toRetornoTipoCobrancaAlterado},
    {85, toRetornoInclusaoDeNegativacao},
    {86, toRetornoExclusaoDeNegativacao},
    {96, toRetornoDespesasProtesto},
    {97, toRetornoProtestoSustado},
    {98, toRetornoDebitoCustasAntecipadas},
};
// Codes that mean the same in both layouts. None of these keys is in either layout table, so the
// order of the two lookups changes no result as the tables stand; a code entered in both would
// take its layout's kind.
const CodigoTipoBB kCodigoTipoComumBB[] = {
    {2, toRetornoRegistroConfirmado},
    {6, toRetornoLiquidado},
    {9, toRetornoBaixaAutomatica},
    {11, toRetornoTituloEmSer},
    {12, toRetornoAbatimentoConcedido},
    {13, toRetornoAbatimentoCancelado},
    {14, toRetornoVencimentoAlterado},
    {19, toRetornoRecebimentoInstrucaoProtestar},
    {23, toRetornoEntradaEmCartorio},
    {44, toRetornoChequeDevolvido},
};

// Kind to return code: again the layout's table, then the common one (not always the
// reverse of the tables above: LiquidadoPorConta writes 08).
const CodigoTipoBB kTipoCodigo240BB[] = {
    {30, toRetornoAlteracaoDadosRejeitados},
    {27, toRetornoAlteracaoUsoCedente},
    {9, toRetornoBaixaAutomatica},
    {15, toRetornoBaixadoFrancoPagamento},
    {25, toRetornoBaixaPorProtesto},
    {50, toRetornoChequePendenteCompensacao},
    {28, toRetornoDebitoTarifas},
    {26, toRetornoInstrucaoRejeitada},
    {17, toRetornoLiquidadoSemRegistro},
    {29, toRetornoOcorrenciasDoSacado},
    {20, toRetornoRecebimentoInstrucaoSustarProtesto},
    {3, toRetornoRegistroRecusado},
    {24, toRetornoRetiradoDeCartorio},
    {5, toRetornoTransferenciaCarteiraBaixa},
    {4, toRetornoTransferenciaCarteiraEntrada},
    {85, toRetornoInclusaoDeNegativacao},
    {86, toRetornoExclusaoDeNegativacao},
};
// Searched by the second member, the kind, so a code may stand twice (8 does) but a second row for
// a kind would compete with the first. A kind missing here is looked up in the common table next.
const CodigoTipoBB kTipoCodigo400BB[] = {
    {34, toRetornoAlterarDataDesconto},
    {39, toRetornoAlterarPrazoLimiteRecebimento},
    {10, toRetornoBaixaSolicitada},
    {46, toRetornoChequePendenteCompensacao},
    {3, toRetornoComandoRecusado},
    {16, toRetornoConfirmacaoAlteracaoJurosMora},
    {98, toRetornoDebitoCustasAntecipadas},
    {20, toRetornoDebitoEmConta},
    {32, toRetornoDescontoCancelado},
    {31, toRetornoDescontoConcedido},
    {33, toRetornoDescontoRetificado},
    {96, toRetornoDespesasProtesto},
    {97, toRetornoDespesasSustacaoProtesto},
    {37, toRetornoDispensarIndexador},
    {38, toRetornoDispensarPrazoLimiteRecebimento},
    {22, toRetornoEnderecoSacadoAlterado},
    {25, toRetornoJurosDispensados},
    {15, toRetornoLiquidadoEmCartorio},
    {8, toRetornoLiquidadoPorConta},
    {8, toRetornoLiquidadoSaldoRestante},
    {5, toRetornoLiquidadoSemRegistro},
    {28, toRetornoManutencaoTituloVencido},
    {21, toRetornoNomeSacadoAlterado},
    {24, toRetornoProtestoSustado},
    {35, toRetornoRecebimentoInstrucaoAlterarJuros},
    {36, toRetornoRecebimentoInstrucaoDispensarJuros},
    {72, toRetornoTipoCobrancaAlterado},
    {85, toRetornoInclusaoDeNegativacao},
    {86, toRetornoExclusaoDeNegativacao},
};
// RegistroConfirmado is in none of the three kind-to-code tables: it gets its "02" from the
// fallback of TipoOcorrenciaToCod. Changing that fallback would therefore change the code of a
// confirmed entry as well. BaixaAutomatica is repeated from the 240 table, with the same 9, so
// that CNAB 400 finds it here.
const CodigoTipoBB kTipoCodigoComumBB[] = {
    {13, toRetornoAbatimentoCancelado},
    {12, toRetornoAbatimentoConcedido},
    {9, toRetornoBaixaAutomatica},
    {44, toRetornoChequeDevolvido},
    {23, toRetornoEntradaEmCartorio},
    {6, toRetornoLiquidado},
    {19, toRetornoRecebimentoInstrucaoProtestar},
    {11, toRetornoTituloEmSer},
    {14, toRetornoVencimentoAlterado},
};

// Instruction codes of a remittance, the same for both layouts and both variants. Code 1 is not
// listed on purpose of the lookup: whatever is missing here, 1 and 3 included, comes out as
// toRemessaRegistrar in CodOcorrenciaToTipoRemessa.
const CodigoTipoBB kCodigoTipoRemessaBB[] = {
    {2, toRemessaBaixar},
    {4, toRemessaConcederAbatimento},
    {5, toRemessaCancelarAbatimento},
    {6, toRemessaAlterarVencimento},
    {7, toRemessaAlterarControleParticipante},
    {8, toRemessaAlterarNumeroControle},
    {9, toRemessaProtestar},
    {10, toRemessaCancelarInstrucaoProtestoBaixa},
    {11, toRemessaDispensarJuros},
    {12, toRemessaAlterarNomeEnderecoSacado},
    {31, toRemessaOutrasOcorrencias},
    {32, toRemessaCancelarDesconto},
    {40, toRemessaAlterarModalidade},
};

// The texts, keyed as the bank lists them (a key and its text's prefix may differ).
const TextoCodigoBB kLiquidacaoCanalBB[] = {
    {1, u"01-Por saldo"}, {2, u"02-Parcial"}, {3, u"03-No proprio banco"}, {4, u"04-Compensacao eletronica"},
    {5, u"05-Compensacao convencional"}, {6, u"06-Por meio eletronico"}, {7, u"07-Apos feriado local"},
    {8, u"08-Em cartorio"}, {9, u"09-Comandada banco"}, {10, u"10-Comandada cliente arquivo"},
    {11, u"11-Comandada cliente on-line"}, {12, u"12-Decurso prazo - cliente"}, {13, u"13-Decurso prazo - banco"},
    {30, u"30-Liquidação no Guichê de Caixa em cheque"}, {99, u"99-Liquidado por agendamento"},
};
// Reasons of an exclusion, used by Banco do Brasil in both layouts; the Amazonia branch has no
// case for these kinds and never gets here. Codes 9 to 14 are not listed and give an empty text.
const TextoCodigoBB kExclusaoNegativacaoBB[] = {
    {1, u"01-Exclusão cancelada"}, {2, u"02-Negativação excluída no agente negativador"},
    {3, u"03-Negativação excluída - devolução pelos correios"},
    {4, u"04-Negativação excluída - data de ocorrência decursada"},
    {5, u"05-Negativação excluída - determinação judicial"},
    {6, u"06-Negativação excluída - contestação do interessado"},
    {7, u"07-Negativação excluída - carta não retornou do correio"},
    {8, u"08-Exclusão negativação recusada - registro inexistente"},
    {15, u"09-Exclusão negativação recusada - motivos diversos"},
};
// Not a table of refusals alone: 1 and 2 report an accepted inclusion and 3 a cancelled one, so a
// reason found here does not by itself mean that the request failed.
const TextoCodigoBB kInclusaoNegativacaoBB[] = {
    {1, u"01-Negativação aceita no BB"}, {2, u"02-Negativação aceita no agente negativador"},
    {3, u"03-Inclusão cancelada"}, {4, u"04-Negativação recusada - pagador menor de idade"},
    {5, u"05-Negativação recusada - espécie do boleto não permitida"},
    {6, u"06-Negativação recusada - beneficiário não é PJ"},
    {7, u"07-Negativação recusada - moeda do boleto não é Real"},
    {8, u"08-Negativação recusada - endereço do pagador inválido"},
    {9, u"09-Negativação recusada pelo agente negativado"},
    {10, u"10-Negativação recusada - situação do boleto não permite NGTV"},
    {11, u"11-Negativação recusada - cadastro do benef. desatualizado"},
    {12, u"12-Negativação recusada - boleto inexistente"},
    {13, u"13-Negativação recusada - pagador não identificado"}, {14, u"14-Recusa de tarifação de negativação"},
    {15, u"15-Negativação recusada - motivos diversos"},
};
// Reached by the kind DebitoTarifas: under either layout for the Amazonia variant, but only in the
// CNAB 240 part for Banco do Brasil, whose CNAB 400 part answers that kind with the "Outros
// Motivos" text.
const TextoCodigoBB kTarifasBB[] = {
    {1, u"01-Tarifa de Extrato de Posição"}, {2, u"02-Tarifa de Manutenção de Título Vencido"},
    {3, u"03-Tarifa de Sustação"}, {4, u"04-Tarifa de Protesto"}, {5, u"05-Tarifa de Outras Instruções"},
    {6, u"06-Tarifa de Outras Ocorrências"}, {7, u"07-Tarifa de Envio de Duplicata ao Sacado"},
    {8, u"08-Custas de Protesto"}, {9, u"09-Custas de Sustação de Protesto"},
    {10, u"10-Custas de Cartório Distribuidor"}, {11, u"11-Custas de Edital"},
    {12, u"12-Tarifa Sobre Devolução de Título Vencido"},
    {13, u"13-Tarifa Sobre Registro Cobrada na Baixa/Liquidação"}, {14, u"14-Tarifa Sobre Reapresentação Automática"},
    {15, u"15-Tarifa Sobre Rateio de Crédito"}, {16, u"16-Tarifa Sobre Informações Via Fax"},
    {17, u"17-Tarifa Sobre Prorrogação de Vencimento"}, {18, u"18-Tarifa Sobre Alteração de Abatimento/Desconto"},
    {19, u"19-Tarifa Sobre Arquivo mensal (Em Ser)"},
    {20, u"20-Tarifa Sobre Emissão de Bloqueto Pré-Emitido pelo Banco"},
};
// Reasons of a refused registration in CNAB 240. The keys go past two digits: 101 to 109 are
// listed, and their texts carry no number in front, so the code can't be recovered from the text.
// Numbers in the gaps, such as 70 or 100, give an empty text.
const TextoCodigoBB kRejeicoes240BB[] = {
    {1, u"01-Codigo do banco invalido"}, {2, u"02-Codigo do registro detalhe invalido"},
    {3, u"03-Codigo do segmento invalido"}, {4, u"04-Codigo do movimento nao permitido para carteira"},
    {5, u"05-Codigo de movimento invalido"}, {6, u"06-Tipo/numero de inscricao do cedente Invalidos"},
    {7, u"07-Agencia/Conta/DV invalido"}, {8, u"08-Nosso numero invalido"}, {9, u"09-Nosso numero duplicado"},
    {10, u"10-Carteira invalida"}, {11, u"11-Forma de cadastramento do titulo invalido"},
    {12, u"12-Tipo de documento invalido"}, {13, u"13-Identificacao da emissao do bloqueto invalida"},
    {14, u"14-Identificacao da distribuicao do bloqueto invalida"},
    {15, u"15-Caracteristicas da cobranca incompativeis"}, {16, u"16-Data de vencimento invalida"},
    {17, u"17-Data de vencimento anterior a data de emissao"}, {18, u"18-Vencimento fora do prazo de operacao"},
    {19, u"19-Titulo a cargo de Bancos Correspondentes com vencimento inferior XX dias"},
    {20, u"20-Valor do titulo invalido"}, {21, u"21-Especie do titulo invalida"},
    {22, u"22-Especie nao permitida para a carteira"}, {23, u"23-Aceite invalido"},
    {24, u"24-Data da emissao invalida"}, {25, u"25-Data da emissao posterior a data"},
    {26, u"26-Codigo de juros de mora invalido"}, {27, u"27-Valor/Taxa de juros de mora invalido"},
    {28, u"28-Codigo do desconto invalido"}, {29, u"29-Valor do desconto maior ou igual ao valor do titulo "},
    {30, u"30-Desconto a conceder nao confere"}, {31, u"31-Concessao de desconto - ja existe desconto anterior"},
    {32, u"32-Valor do IOF invalido"}, {33, u"33-Valor do abatimento invalido"},
    {34, u"34-Valor do abatimento maior ou igual ao valor do titulo"}, {35, u"35-Abatimento a conceder nao confere"},
    {36, u"36-Concessao de abatimento - ja existe abatimento anterior"}, {37, u"37-Codigo para protesto invalido"},
    {38, u"38-Prazo para protesto invalido"}, {39, u"39-Pedido de protesto nao permitido para o titulo"},
    {40, u"40-Titulo com ordem de protesto emitida"},
    {41, u"41-Pedido de cancelamento/sustacao para titulos sem instrucao de protesto"},
    {42, u"42-Codigo para baixa/devolucao invalido"}, {43, u"43-Prazo para baixa/devolucao invalido"},
    {44, u"44-Codigo da moeda invalido"}, {45, u"45-Nome do sacado nao informado"},
    {46, u"46-Tipo/numero de inscricao do sacado invalidos"}, {47, u"47-Endereco do sacado nao informado"},
    {48, u"48-CEP invalido"}, {49, u"49-CEP sem praca de cobranca /nao localizado"},
    {50, u"50-CEP referente a um Banco Correspondente"}, {51, u"51-CEP incompativel com a unidade da federacao"},
    {52, u"52-Unidade da federacao invalida"}, {53, u"53-Tipo/numero de inscricao do sacador/avalista invalidos"},
    {54, u"54-Sacador/Avalista nao informado"}, {55, u"55-Nosso numero no Banco Correspondente nao informado"},
    {56, u"56-Codigo do Banco Correspondente nao informado"}, {57, u"57-Codigo da multa invalido"},
    {58, u"58-Data da multa invalida"}, {59, u"59-Valor/Percentual da multa invalido"},
    {60, u"60-Movimento para titulo nao cadastrado"}, {61, u"61-Alteracao da agencia cobradora/dv invalida"},
    {62, u"62-Tipo de impressao invalido"}, {63, u"63-Entrada para titulo ja cadastrado"},
    {64, u"64-Numero da linha invalido"}, {65, u"65-Codigo do banco para debito invalido"},
    {66, u"66-Agencia/conta/DV para debito invalido"},
    {67, u"67-Dados para debito incompativel com a identificacao da emissao do bloqueto"},
    {88, u"88-Arquivo em duplicidade"}, {99, u"99-Contrato inexistente"},
    {101, u"Rejeição da alteração do número controle do participante"},
    {102, u"Rejeição da alteração dos dados do Pagador"},
    {103, u"Rejeição da alteração dos dados do Sacador/avalista"}, {104, u"Pagador DDA"},
    {105, u"Registro Rejeitado – Título já Liquidado"}, {106, u"Código do Convenente Inválido ou Encerrado"},
    {107, u"Título já se encontra na situação Pretendida"}, {108, u"Valor do Abatimento inválido para cancelamento"},
    {109, u"Não autoriza pagamento parcial"},
};
// Read through baixaBB, not directly, because one key depends on the layout. Zero is a real reason
// here ("00-Solicitada pelo cliente"), so a 0 must not be treated as "no reason given" before the
// lookup.
const TextoCodigoBB kBaixaBB[] = {
    {0, u"00-Solicitada pelo cliente"}, {14, u"14-Protestado"}, {15, u"15-Título Excluído"},
    {18, u"18-Por alteração de carteira"}, {19, u"19-Débito automático"}, {31, u"31-Liquidado anteriormente"},
    {32, u"32-Habilitado em processo"}, {33, u"33-Incobrável por nosso intermédio"},
    {34, u"34-Transferido para créditos em liquidação"}, {46, u"46-Por alteração da variação"},
    {47, u"47-Por alteração da variação"}, {51, u"51-Acerto"}, {90, u"90-Baixa automática"},
};
// Zero is a listed reason here as well. The numbers are close to those of the write-off table but
// not shared: 16 and 17 exist only here, while 18 has the same wording in both.
const TextoCodigoBB kEntradaBB[] = {
    {0, u"00-Por meio magnético"}, {11, u"11-Por via convencional"}, {16, u"16-Por alteração do código do cedente"},
    {17, u"17-Por alteração da variação"}, {18, u"18-Por alteração de carteira"},
};
// Reasons of a refused command, numbered independently of the CNAB 240 rejections: 8 is an invalid
// title value here and an invalid own number there. Picking the table by the wrong layout would
// thus give a plausible but false text, not an empty one. Codes 78, 79 and 85 to 98 are not
// listed.
const TextoCodigoBB kRejeicoes400BB[] = {
    {1, u"01-Identificação inválida"}, {2, u"02-Variação da carteira inválida"},
    {3, u"03-Valor dos juros por um dia inválido"}, {4, u"04-Valor do desconto inválido"},
    {5, u"05-Espécie de título inválida para carteira"}, {6, u"06-Espécie de valor variável inválido"},
    {7, u"07-Prefixo da agência usuária inválido"}, {8, u"08-Valor do título/apólice inválido"},
    {9, u"09-Data de vencimento inválida"}, {10, u"10-Fora do prazo"},
    {11, u"11-Inexistência de margem para desconto"}, {12, u"12-O Banco não tem agência na praça do sacado"},
    {13, u"13-Razões cadastrais"}, {14, u"14-Sacado interligado com o sacador"},
    {15, u"15-Título sacado contra orgão do Poder Público"}, {16, u"16-Título preenchido de forma irregular"},
    {17, u"17-Título rasurado"}, {18, u"18-Endereço do sacado não localizado ou incompleto"},
    {19, u"19-Código do cedente inválido"}, {20, u"20-Nome/endereco do cliente não informado /ECT/"},
    {21, u"21-Carteira inválida"}, {22, u"22-Quantidade de valor variável inválida"},
    {23, u"23-Faixa nosso número excedida"}, {24, u"24-Valor do abatimento inválido"},
    {25, u"25-Novo número do título dado pelo cedente inválido"}, {26, u"26-Valor do IOF de seguro inválido"},
    {27, u"27-Nome do sacado/cedente inválido ou não informado"}, {28, u"28-Data do novo vencimento inválida"},
    {29, u"29-Endereco não informado"}, {30, u"30-Registro de título já liquidado"},
    {31, u"31-Numero do bordero inválido"}, {32, u"32-Nome da pessoa autorizada inválido"},
    {33, u"33-Nosso número já existente"}, {34, u"34-Numero da prestação do contrato inválido"},
    {35, u"35-Percentual de desconto inválido"}, {36, u"36-Dias para fichamento de protesto inválido"},
    {37, u"37-Data de emissão do título inválida"},
    {38, u"38-Data do vencimento anterior a data da emissão do título"},
    {39, u"39-Comando de alteração indevido para a carteira"}, {40, u"40-Tipo de moeda inválido"},
    {41, u"41-Abatimento não permitido"}, {42, u"42-CEP do sacado inválido /ECT/"},
    {43, u"43-Codigo de unidade variavel incompativel com a data emissão do título"},
    {44, u"44-Dados para debito ao sacado inválidos"}, {45, u"45-Carteira"}, {46, u"46-Convenio encerrado"},
    {47, u"47-Título tem valor diverso do informado"}, {48, u"48-Motivo de baixa inválido para a carteira"},
    {49, u"49-Abatimento a cancelar não consta do título"}, {50, u"50-Comando incompativel com a carteira"},
    {51, u"51-Codigo do convenente inválido"}, {52, u"52-Abatimento igual ou maior que o valor do título"},
    {53, u"53-Título já se encontra situação pretendida"}, {54, u"54-Título fora do prazo admitido para a conta 1"},
    {55, u"55-Novo vencimento fora dos limites da carteira"}, {56, u"56-Título não pertence ao convenente"},
    {57, u"57-Variação incompativel com a carteira"}, {58, u"58-Impossivel a transferencia para a carteira indicada"},
    {59, u"59-Título vencido em transferencia para a carteira 51"},
    {60, u"60-Título com prazo superior a 179 dias em transferencia para carteira 51"},
    {61, u"61-Título já foi fichado para protesto"},
    {62, u"62-Alteração da situação de debito inválida para o codigo de responsabilidade"},
    {63, u"63-DV do nosso número inválido"}, {64, u"64-Título não passivel de debito/baixa - situação anormal"},
    {65, u"65-Título com ordem de não protestar-não pode ser encaminhado a cartorio"},
    {66, u"66-Número do documento do sacado (CNPJ/CPF) inválido"}, {67, u"66-Título/carne rejeitado"},
    {68, u"68-Código/Data/Percentual de multa inválido"}, {69, u"69-Valor/Percentual de Juros Inválido"},
    {70, u"70-Título já se encontra isento de juros"}, {71, u"71-Código de Juros Inválido"},
    {72, u"72-Prefixo da Ag. cobradora inválido"}, {73, u"73–Numero do controle do participante inválido"},
    {74, u"74–Cliente não cadastrado no CIOPE (Desconto/Vendor)"},
    {75, u"75–Qtde. de dias do prazo limite p/ recebimento de título vencido inválido"},
    {76, u"76–Titulo excluído automaticamente por decurso deprazo CIOPE (Desconto/Vendor)"},
    {77, u"77–Titulo vencido transferido para a conta 1 – Carteira vinculada"}, {80, u"80-Nosso número inválido"},
    {81, u"81-Data para concessão do desconto inválida"}, {82, u"82-CEP do sacado inválido"},
    {83, u"83-Carteira/variação não localizada no cedente"}, {84, u"84-Título não localizado na existencia"},
    {99, u"99-Outros motivos"},
};
// Settlement reasons with a numbering of their own: 1 is a normal settlement here and "Por saldo"
// in kLiquidacaoCanalBB. The Amazonia variant uses this table under CNAB 240 too. Codes 6 and 8
// are not listed and give an empty text.
const TextoCodigoBB kLiquidacao400BB[] = {
    {1, u"01-Liquidação normal"}, {2, u"02-Liquidação parcial"}, {3, u"03-Liquidação por saldo"},
    {4, u"04-Liquidação com cheque a compensar"}, {5, u"05-Liquidação de título sem registro (carteira 7 tipo 4)"},
    {7, u"07-Liquidação na apresentação"}, {9, u"09-Liquidação em cartório"},
};
// Only two reasons are listed, and zero is one of them; any other number gives an empty text, not
// the "Outros Motivos" one.
const TextoCodigoBB kTransferenciaCarteiraBB[] = {
    {0, u"00-Transferência de título de cobrança simples para descontada ou vice-versa"},
    {52, u"52-Reembolso de título vendor ou descontado"},
};
// Texts of the return codes themselves, not of their reasons. The keys are exactly those of
// kCodigoTipo240BB and kCodigoTipoComumBB together, so each code that has a kind under CNAB 240
// also has a text; a new code has to go into both places to keep this.
const TextoCodigoBB kDescricoes240BB[] = {
    {2, u"02 – Entrada confirmada"}, {3, u"03 – Entrada Rejeitada"}, {4, u"04 – Transferência de Carteira/Entrada"},
    {5, u"05 – Transferência de Carteira/Baixa"}, {6, u"06 – Liquidação"}, {9, u"09 – Baixa"},
    {11, u"11 – Títulos em Carteira (em ser)"}, {12, u"12 – Confirmação Recebimento Instrução de Abatimento"},
    {13, u"13 – Confirmação Recebimento Instrução de Cancelamento Abatimento"},
    {14, u"14 – Confirmação Recebimento Instrução Alteração de Vencimento"}, {15, u"15 – Franco de Pagamento"},
    {17, u"17 – Liquidação Após Baixa ou Liquidação Título Não Registrado"},
    {19, u"19 – Confirmação Recebimento Instrução de Protesto"},
    {20, u"20 – Confirmação Recebimento Instrução de Sustação/Cancelamento de Protesto"},
    {23, u"23 – Remessa a Cartório"}, {24, u"24 – Retirada de Cartório e Manutenção em Carteira"},
    {25, u"25 – Protestado e Baixado"}, {26, u"26 – Instrução Rejeitada"},
    {27, u"27 – Confirmação do Pedido de Alteração de Outros Dados"}, {28, u"28 – Débito de Tarifas/Custas"},
    {29, u"29 – Ocorrências do Sacado"}, {30, u"30 – Alteração de Dados Rejeitada"},
    {44, u"44 – Título pago com cheque devolvido"}, {50, u"50 – Título pago com cheque pendente de compensação"},
    {85, u"85 – Inclusão de Negativação"}, {86, u"86 – Exclusão de Negativação"},
};
// The same rule for CNAB 400: its keys are those of kCodigoTipo400BB plus the common table. The
// texts are found by number, so a code can keep a wording of its own even where its kind is
// written back as another code.
const TextoCodigoBB kDescricoes400BB[] = {
    {2, u"02-Confirmação de Entrada de Título"}, {3, u"03-Comando recusado"}, {5, u"05-Liquidado sem registro"},
    {6, u"06-Liquidação Normal"}, {7, u"07-Liquidação por Conta"}, {8, u"08-Liquidação por Saldo"},
    {9, u"09-Baixa de Título"}, {10, u"10-Baixa Solicitada"}, {11, u"11-Titulos em Ser"},
    {12, u"12-Abatimento Concedido"}, {13, u"13-Abatimento Cancelado"}, {14, u"14-Alteração de Vencimento do Titulo"},
    {15, u"15-Liquidação em Cartório"}, {16, u"16-Confirmação de alteração de juros de mora"},
    {19, u"19-Confirmação de recebimento de instruções para protesto"}, {20, u"20-Débito em Conta"},
    {21, u"21-Alteração do Nome do Sacado"}, {22, u"22-Alteração do Endereço do Sacado"},
    {23, u"23-Indicação de encaminhamento a cartório"}, {24, u"24-Sustar Protesto"}, {25, u"25-Dispensar Juros"},
    {28, u"28-Manutenção de titulo vencido"}, {31, u"31-Conceder desconto"}, {32, u"32-Não conceder desconto"},
    {33, u"33-Retificar desconto"}, {34, u"34-Alterar data para desconto"}, {35, u"35-Cobrar multa"},
    {36, u"36-Dispensar multa"}, {37, u"37-Dispensar indexador"}, {38, u"38-Dispensar prazo limite para recebimento"},
    {39, u"39-Alterar prazo limite para recebimento"}, {44, u"44-Título pago com cheque devolvido"},
    {46, u"46-Título pago com cheque, aguardando compensação"}, {72, u"72-Alteração de tipo de cobrança"},
    {85, u"85 – Inclusão de Negativação"}, {86, u"86 – Exclusão de Negativação"}, {96, u"96-Despesas de Protesto"},
    {97, u"97-Despesas de Sustação de Protesto"}, {98, u"98-Débito de Custas Antecipadas"},
};

// A table's text, or "" when the table does not list the code.
template <size_t N>
QString textoOuVazioBB(const TextoCodigoBB (&Tabela)[N], int Codigo) {
  // A null pointer marks a code that is not listed and becomes an empty string. The callers rely
  // on that: some pass it on as "no text", others test it with isEmpty() to keep the text they
  // already have.
  const char16_t* t = cnab::TextoDoCodigo(Tabela, Codigo);
  return t ? QString::fromUtf16(t) : QString();
}

// The write-off reasons; under CNAB 400 the key 15 reads "15-Protestado".
QString baixaBB(int Codigo, TKvLayoutRemessa Layout) {
  // Has to come before the table, which lists 15 with another text: reason 15 is "15-Protestado"
  // under CNAB 400 and "15-Título Excluído" otherwise. All other reasons read the same in both
  // layouts.
  if (Codigo == 15 && Layout == c400) return QStringLiteral("15-Protestado");
  return textoOuVazioBB(kBaixaBB, Codigo);
}

}  // namespace

// Three lookups in order: the exceptions of Amazonia, the layout's table, the common table. For
// Banco do Brasil, code 15 under CNAB 240 stops at the layout's table as BaixadoFrancoPagamento,
// and 6 is missing there and is found as Liquidado in the common one. An unlisted code is no
// error: it becomes OutrasOcorrencias.
TKvTipoOcorrencia CodOcorrenciaToTipo(int Codigo, TKvLayoutRemessa Layout, Variante V) {
  // The exceptions must be tested first, since the tables below list all four of these codes and
  // would answer with Banco do Brasil's kinds. Any other code falls through and is shared by the
  // two variants.
  if (V == Variante::Amazonia) {
    // This matters under CNAB 400, where the table would give ComandoRecusado; under CNAB 240 the
    // table holds the same kind.
    if (Codigo == 3) return toRetornoRegistroRecusado;
    // Only the CNAB 400 half differs from the common table, which gives BaixaAutomatica for 9 in
    // both layouts.
    if (Codigo == 9) return Layout == c240 ? toRetornoBaixaAutomatica : toRetornoOutrasOcorrencias;
    // The two codes of the negative listing are not told apart for this variant; DescricaoDoCodigo
    // leaves out their texts in the same way.
    if (Codigo == 85 || Codigo == 86) return toRetornoOutrasOcorrencias;
  }
  TKvTipoOcorrencia t = toRetornoOutrasOcorrencias;
  // The layout chooses which call is made, and only that one runs. Its bool says whether the code
  // was found; t is used only when it is true.
  if (Layout == c240 ? TipoDoCodigo(kCodigoTipo240BB, Codigo, t) : TipoDoCodigo(kCodigoTipo400BB, Codigo, t)) return t;
  // Reached only by codes that the layout's table lacks.
  if (TipoDoCodigo(kCodigoTipoComumBB, Codigo, t)) return t;
  // Returns the constant instead of t, so the result does not depend on what a failed lookup
  // leaves in t.
  return toRetornoOutrasOcorrencias;
}

// The way back, in the same order of lookups, always ending in a text of two digits. "02" is both
// the code of a confirmed entry and the answer for a kind without a code, so getting "02" does not
// prove that the kind was recognised. With Liquidado, the layout's table gives a negative number,
// the common one 6, and the result is "06".
QString TipoOcorrenciaToCod(TKvTipoOcorrencia Tipo, TKvLayoutRemessa Layout, Variante V) {
  // The counterpart of the exceptions in CodOcorrenciaToTipo; the two blocks should be changed
  // together, or a code read from a return would no longer lead back to itself.
  if (V == Variante::Amazonia) {
    // Needed for CNAB 400, whose table lacks this kind and would let it end as "02"; under CNAB
    // 240 the table already gives 3.
    if (Tipo == toRetornoRegistroRecusado) return QStringLiteral("03");
    // Under CNAB 400 this variant does not read 9 as an automatic write-off, so it does not write
    // it either; without this line the common table would supply "09".
    if (Tipo == toRetornoBaixaAutomatica) return Layout == c240 ? QStringLiteral("09") : QStringLiteral("02");
    // These kinds are in Banco do Brasil's tables (03, 85 and 86 under CNAB 400), so they have to
    // be stopped here to get the general "02".
    if (Tipo == toRetornoComandoRecusado || Tipo == toRetornoInclusaoDeNegativacao ||
        Tipo == toRetornoExclusaoDeNegativacao)
      return QStringLiteral("02");
  }
  // A negative result means that the kind is not in the table; real codes are positive, so the
  // sign is enough to tell them apart.
  int c = Layout == c240 ? CodigoDoTipo(kTipoCodigo240BB, Tipo) : CodigoDoTipo(kTipoCodigo400BB, Tipo);
  // Asked only after a miss, so the layout's own code wins. BaixaAutomatica shows both ways: found
  // above under CNAB 240, found here under CNAB 400, 9 each time.
  if (c < 0) c = CodigoDoTipo(kTipoCodigoComumBB, Tipo);
  // The zero fill keeps the width at two digits, 3 becoming "03", to match the literals returned
  // above.
  return c < 0 ? QStringLiteral("02") : InteiroComZeros(c, 2);
}

// Goes by the number alone, without passing through a kind. Under CNAB 400 a 7 therefore keeps its
// own "07-Liquidação por Conta", although its kind, LiquidadoPorConta, is written as 08. An
// unlisted code gives an empty text.
QString DescricaoDoCodigo(int Codigo, TKvLayoutRemessa Layout, Variante V) {
  // Both description tables list 85 and 86, so the variant has to be tested before the lookup.
  if (V == Variante::Amazonia && (Codigo == 85 || Codigo == 86)) return QString();
  // The choice is between two calls, not between two tables: the arrays differ in length, and a
  // conditional over them would decay to a pointer and lose the size that the template deduces.
  return Layout == c240 ? textoOuVazioBB(kDescricoes240BB, Codigo) : textoOuVazioBB(kDescricoes400BB, Codigo);
}

// Works in two steps, kind to code and code to text, so it inherits the results of both. Liquidado
// under CNAB 400 becomes "06" and then "06-Liquidação Normal"; LiquidadoPorConta becomes "08" and
// takes that code's text; a kind without a code takes the text of 02.
QString TipoOcorrenciaToDescricao(TKvTipoOcorrencia Tipo, TKvLayoutRemessa Layout, Variante V) {
  qint64 codigo = 0;
  // The outcome of the parse is not tested because each path of TipoOcorrenciaToCod returns two
  // digits; for the same reason the narrowing to int below loses nothing.
  LeInteiro(TipoOcorrenciaToCod(Tipo, Layout, V), codigo);
  return DescricaoDoCodigo(int(codigo), Layout, V);
}

// The reason number means nothing without its kind: the kind, the layout and the variant together
// choose the table. Amazonia has one switch for both layouts, Banco do Brasil's CNAB 400 takes one
// table per kind, and its CNAB 240 may let a second table replace the first result. An empty text
// means that the chosen table does not list the number.
QString CodMotivoRejeicaoToDescricao(TKvTipoOcorrencia Tipo, int Codigo, TKvLayoutRemessa Layout, Variante V) {
  // Each case of this switch returns, the default included, so everything after this block applies
  // to Banco do Brasil alone.
  if (V == Variante::Amazonia) {
    switch (Tipo) {
      case toRetornoBaixado:
      case toRetornoBaixaSolicitada:
      // The layout still counts here, through reason 15 of baixaBB.
      case toRetornoDebitoEmConta: return baixaBB(Codigo, Layout);
      case toRetornoComandoRecusado: return textoOuVazioBB(kRejeicoes400BB, Codigo);
      case toRetornoDebitoTarifas: return textoOuVazioBB(kTarifasBB, Codigo);
      case toRetornoLiquidado:
      case toRetornoLiquidadoAposBaixaOuNaoRegistro:
      case toRetornoLiquidadoEmCartorio:
      case toRetornoLiquidadoPorConta:
      case toRetornoLiquidadoSemRegistro:
      // The table named for CNAB 400 serves this variant in both layouts; the channel table of the
      // CNAB 240 part is not used for it.
      case toRetornoTituloPagoEmCheque: return textoOuVazioBB(kLiquidacao400BB, Codigo);
      case toRetornoRegistroConfirmado: return textoOuVazioBB(kEntradaBB, Codigo);
      case toRetornoTipoCobrancaAlterado: return textoOuVazioBB(kTransferenciaCarteiraBB, Codigo);
      // A kind without a table gives an empty text for this variant, unlike Banco do Brasil, which
      // then gives the code with " - Outros Motivos".
      default: return QString();
    }
  }
  // A kind without a table of its own: the code as read and " - Outros Motivos".
  const QString outros = TKvBancoClass::MotivoSemDescricao(Codigo);
  // This part returns in every case, so the code after it runs for the other layout only and needs
  // no further test of it.
  if (Layout == c400) {
    switch (Tipo) {
      case toRetornoComandoRecusado: return textoOuVazioBB(kRejeicoes400BB, Codigo);
      case toRetornoConfirmacaoPedidoExclNegativacao:
      case toRetornoExclusaoDeNegativacao: return textoOuVazioBB(kExclusaoNegativacaoBB, Codigo);
      case toRetornoConfirmacaoRecebPedidoNegativacao:
      case toRetornoInclusaoDeNegativacao: return textoOuVazioBB(kInclusaoNegativacaoBB, Codigo);
      case toRetornoLiquidado:
      case toRetornoLiquidadoEmCartorio:
      case toRetornoLiquidadoPorConta:
      case toRetornoLiquidadoSaldoRestante:
      // The fallback text belongs to kinds without a table, not to numbers missing from one:
      // Liquidado with reason 1 gives "01-Liquidação normal", with reason 6 an empty text.
      case toRetornoLiquidadoSemRegistro: return textoOuVazioBB(kLiquidacao400BB, Codigo);
      case toRetornoTipoCobrancaAlterado:
      case toRetornoTituloPagoEmCheque: return textoOuVazioBB(kTransferenciaCarteiraBB, Codigo);
      // For example, AbatimentoConcedido has no reasons of its own here, so its number is shown as
      // read.
      default: return outros;
    }
  }
  // Collected in a variable instead of returned at once, because the write-off and entry reasons
  // further down may still replace it.
  QString r;
  switch (Tipo) {
    case toRetornoBaixaAutomatica:
    case toRetornoLiquidado:
    // BaixaAutomatica shares the channel table with the settlements, then gets a second lookup
    // among the write-off reasons. The two tables have no key in common, so for this kind the
    // second lookup only fills in what the first left empty.
    case toRetornoLiquidadoSemRegistro: r = textoOuVazioBB(kLiquidacaoCanalBB, Codigo); break;
    case toRetornoConfirmacaoPedidoExclNegativacao:
    case toRetornoExclusaoDeNegativacao: r = textoOuVazioBB(kExclusaoNegativacaoBB, Codigo); break;
    case toRetornoConfirmacaoRecebPedidoNegativacao:
    case toRetornoInclusaoDeNegativacao: r = textoOuVazioBB(kInclusaoNegativacaoBB, Codigo); break;
    case toRetornoDebitoTarifas: r = textoOuVazioBB(kTarifasBB, Codigo); break;
    case toRetornoRegistroRecusado: r = textoOuVazioBB(kRejeicoes240BB, Codigo); break;
    // BaixaSolicitada, DebitoEmConta and RegistroConfirmado come through here too: they hold the
    // general text until a specific one is found below.
    default: r = outros; break;
  }
  // Write-off and entry reasons take the place of what the first table gave.
  if (Tipo == toRetornoBaixaAutomatica || Tipo == toRetornoBaixaSolicitada || Tipo == toRetornoDebitoEmConta) {
    // BaixaAutomatica with reason 10 keeps "10-Comandada cliente arquivo", as the write-off table
    // lacks it; with reason 90 it goes from empty to "90-Baixa automática". BaixaSolicitada with
    // reason 14 changes from the general text to "14-Protestado".
    const QString b = baixaBB(Codigo, Layout);
    // Without this test, a number missing from the write-off table would erase the text already
    // found.
    if (!b.isEmpty()) r = b;
  } else if (Tipo == toRetornoRegistroConfirmado) {
    // Reason 0 gives "00-Por meio magnético"; reason 1 is not an entry reason and keeps the
    // "Outros Motivos" text.
    const QString e = textoOuVazioBB(kEntradaBB, Codigo);
    if (!e.isEmpty()) r = e;
  }
  // May still be empty: Liquidado with reason 50 is in no table consulted for it, and the general
  // text is reserved for kinds without a table.
  return r;
}

// Takes neither layout nor variant, since one table serves them all. A caller can't tell a real
// registration from an unknown code, because both come back as toRemessaRegistrar.
TKvTipoOcorrencia CodOcorrenciaToTipoRemessa(int Codigo) {
  TKvTipoOcorrencia t = toRemessaRegistrar;
  // A miss returns the constant itself, so the answer does not rest on t being left untouched by
  // the lookup.
  return TipoDoCodigo(kCodigoTipoRemessaBB, Codigo, t) ? t : toRemessaRegistrar;
}

}  // namespace kvboleto::bb

namespace kvboleto {

// The layout is read from the slip component at each call and not stored, so LayoutRemessa also
// governs how a return is understood. It has to match the file before its codes are translated: a
// 15 read under the wrong layout gives another valid kind and no error.
TKvTipoOcorrencia TKvBancoTabelasBB::CodOcorrenciaToTipo(int Codigo) {
  return bb::CodOcorrenciaToTipo(Codigo, Boleto().LayoutRemessa, variante_);
}

// Uses the same current layout as the reading side; changing LayoutRemessa between the two calls
// would pair a kind of one layout with the code of the other.
QString TKvBancoTabelasBB::TipoOcorrenciaToCod(TKvTipoOcorrencia Tipo) {
  return bb::TipoOcorrenciaToCod(Tipo, Boleto().LayoutRemessa, variante_);
}

// The text is that of the code the kind is written as, which need not be the code a return held.
QString TKvBancoTabelasBB::TipoOcorrenciaToDescricao(TKvTipoOcorrencia Tipo) {
  return bb::TipoOcorrenciaToDescricao(Tipo, Boleto().LayoutRemessa, variante_);
}

// For a kind without a table the result depends on variante_: empty for Amazonia, the number with
// " - Outros Motivos" for Banco do Brasil.
QString TKvBancoTabelasBB::CodMotivoRejeicaoToDescricao(TKvTipoOcorrencia Tipo, int Codigo) {
  return bb::CodMotivoRejeicaoToDescricao(Tipo, Codigo, Boleto().LayoutRemessa, variante_);
}

// Unlike its neighbours, it hands over the bank object and the code as text, and does not pass the
// layout itself.
QString TKvBancoTabelasBB::DescricaoCodigoLido(const QString& Codigo) {
  return bb::DescricaoCodigoLido(*this, Codigo, variante_);
}

// The file header's document, agreement (nine digits of Banco do Brasil's, the wallet
// and its variation after it), branch and account.
QList<TKvBancoClass::CampoBeneficiario240> TKvBancoTabelasBB::BeneficiarioRetorno240(const QString&) {
  // Each field is given by start and length. The document at 19 takes 14 places and ends just
  // before the agreement at 33; 20 places from there end just before the branch at 53, while 9
  // stop at 41 and keep the wallet out of the comparison value. The branch ends at 57 and the
  // account starts at 59, so place 58 belongs to neither. The header passed in is not used: the
  // places depend on the variant alone.
  return {CampoDoHeaderDeArquivo(QStringLiteral("o CNPJ/CPF"), 19, 14), CampoDoHeaderDeArquivo(QStringLiteral("o convênio"), 33, variante_ == bb::Variante::Amazonia ? 20 : 9), CampoDoHeaderDeArquivo(QStringLiteral("a agência"), 53, 5), CampoDoHeaderDeArquivo(QStringLiteral("a conta"), 59, 12)};
}

}  // namespace kvboleto
