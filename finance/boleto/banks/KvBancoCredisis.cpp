/*
 * Writes and reads one bank's slips in both CNAB layouts and builds their barcode. The agreement's
 * length steers much of it: how the own number is composed and split again, and which of two
 * position maps the CNAB 400 records follow. The tables turn codes into kinds, kinds into codes
 * and codes into texts, and the remittance layout set in the component picks the table, for
 * returns as well. In CNAB 240 the header clears the slip count, each slip returns three segments
 * and raises it, and the trailer derives its totals from it, so they must be called in that order.
 */
#include "finance/boleto/banks/KvBancoCredisis.h"

#include <cmath>

#include "finance/boleto/KvBanco.h"
#include "finance/boleto/KvBoleto.h"
#include "finance/boleto/KvRegistroCnab.h"
#include "finance/boleto/banks/KvCnabBancos.h"
#include "platform/KvSysUtils.h"

namespace kvboleto {

namespace {

// Return codes to kinds and kinds to codes, by layout: the two are not inverses.
const cnab::CodigoTipo kTiposCredisis240[] = {
    {2, toRetornoEntradaConfirmada},
    {3, toRetornoEntradaRejeitada},
    {4, toRetornoTransferenciaCarteiraEntrada},
    {5, toRetornoTransferenciaCarteiraBaixa},
    {6, toRetornoLiquidacaoNormal},
    {9, toRetornoBaixaAutomatica},
    {11, toRetornoSerArquivoTitulosPendentes},
    {12, toRetornoAbatimentoConcedido},
    {13, toRetornoAbatimentoCancelado},
    {14, toRetornoVencimentoAlterado},
    {15, toRetornoBaixadoEntregaFrancoPagamento},
    {17, toRetornoLiquidadoSemRegistro},
    {19, toRetornoConfirmacaoRecebimentoInstrucaoProtesto},
    {20, toRetornoConfirmacaoRecebimentoInstrucaoSustacaoProtesto},
    {23, toRetornoRemessaCartorio},
    {24, toRetornoRetiradoCartorioManutencaoCarteira},
    {25, toRetornoProtestadoBaixado},
    {26, toRetornoInstrucaoRejeitada},
    {27, toRetornoConfirmacaoAltOutrosDados},
    {28, toRetornoDebitoTarifasCustas},
    {29, toRetornoOcorrenciasPagador},
    {30, oc14::toRetornoAlteracaoOutrosDadosRejeitada},
    {44, toRetornoTituloPagoChequeDevolvido},
    {50, toRetornoTipo122},
};
// Looked up by the code a CNAB 400 return brings; a code without a row becomes toRetornoTipo206 in
// CodOcorrenciaToTipo. The same number can mean another thing in the other layout: 15 is a
// settlement at the notary here and a delivery free of payment in CNAB 240, so rows cannot be
// shared between the tables.
const cnab::CodigoTipo kTiposCredisis400[] = {
    {2, toRetornoEntradaConfirmada},
    {3, toRetornoComandoRecusado},
    {5, toRetornoLiquidadoSemRegistro},
    {6, toRetornoLiquidacaoNormal},
    {7, toRetornoLiquidacaoConta},
    {8, toRetornoLiquidacaoSaldo},
    {9, toRetornoBaixaAutomatica},
    {10, toRetornoBaixaSolicitada},
    {11, toRetornoSerArquivoTitulosPendentes},
    {12, toRetornoAbatimentoConcedido},
    {13, toRetornoAbatimentoCancelado},
    {14, toRetornoVencimentoAlterado},
    {15, toRetornoLiquidacaoCartorio},
    {16, toRetornoConfirmaRecebimentoInstrucaoAlteracaoMora},
    {19, toRetornoConfirmacaoRecebimentoInstrucaoProtesto},
    {20, toRetornoTipo153},
    {21, toRetornoTipo204},
    {22, toRetornoTipo175},
    {23, toRetornoRemessaCartorio},
    {24, toRetornoSustarProtesto},
    {25, toRetornoDispensarJuros},
    {28, toRetornoManutencaoTituloVencido},
    {31, toRetornoConcederDesconto},
    {32, toRetornoTipo163},
    {33, toRetornoTipo165},
    {34, toRetornoTipo98},
    {35, toRetornoAltInstrCobrJuros},
    {36, toRetornoTipo227},
    {37, toRetornoTipo170},
    {38, toRetornoTipo171},
    {39, toRetornoTipo99},
    {44, toRetornoTituloPagoChequeDevolvido},
    {46, toRetornoTipo122},
    {72, toRetornoTipo268},
    {96, toRetornoDespesasProtesto},
    {97, toRetornoSustarProtesto},
    {98, toRetornoDebitoCustasAntecipadas},
};
// Looked up by kind. The confirmed entry has no row because TipoOcorrenciaToCod answers "02" for
// whatever it does not find here. A kind added to the CNAB 240 table of return codes therefore
// needs its row here too, or it would be given the code of a confirmed entry.
const cnab::CodigoTipo kCodigosCredisis240[] = {
    {3, toRetornoEntradaRejeitada},
    {4, toRetornoTransferenciaCarteiraEntrada},
    {5, toRetornoTransferenciaCarteiraBaixa},
    {6, toRetornoLiquidacaoNormal},
    {9, toRetornoBaixaAutomatica},
    {11, toRetornoSerArquivoTitulosPendentes},
    {12, toRetornoAbatimentoConcedido},
    {13, toRetornoAbatimentoCancelado},
    {14, toRetornoVencimentoAlterado},
    {15, toRetornoBaixadoEntregaFrancoPagamento},
    {17, toRetornoLiquidadoSemRegistro},
    {19, toRetornoConfirmacaoRecebimentoInstrucaoProtesto},
    {20, toRetornoConfirmacaoRecebimentoInstrucaoSustacaoProtesto},
    {23, toRetornoRemessaCartorio},
    {24, toRetornoRetiradoCartorioManutencaoCarteira},
    {25, toRetornoProtestadoBaixado},
    {26, toRetornoInstrucaoRejeitada},
    {27, toRetornoConfirmacaoAltOutrosDados},
    {28, toRetornoDebitoTarifasCustas},
    {29, toRetornoOcorrenciasPagador},
    {30, oc14::toRetornoAlteracaoOutrosDadosRejeitada},
    {44, toRetornoTituloPagoChequeDevolvido},
    {50, toRetornoTipo122},
};
// The CNAB 400 side, with the same "02" for a kind without a row. The codes chosen here also
// decide the descriptions, since TipoOcorrenciaToDescricao goes from the kind to its code and from
// there to the text.
const cnab::CodigoTipo kCodigosCredisis400[] = {
    {3, toRetornoEntradaRejeitada},
    {5, toRetornoLiquidadoSemRegistro},
    {6, toRetornoLiquidacaoNormal},
    {8, toRetornoLiquidacaoConta},
    {8, toRetornoLiquidacaoSaldo},
    {10, toRetornoBaixaSolicitada},
    {11, toRetornoSerArquivoTitulosPendentes},
    {12, toRetornoAbatimentoConcedido},
    {13, toRetornoAbatimentoCancelado},
    {14, toRetornoVencimentoAlterado},
    {15, toRetornoLiquidacaoCartorio},
    {16, toRetornoConfirmaRecebimentoInstrucaoAlteracaoMora},
    {19, toRetornoConfirmacaoRecebimentoInstrucaoProtesto},
    {20, toRetornoTipo153},
    {21, toRetornoTipo204},
    {22, toRetornoTipo175},
    {23, toRetornoRemessaCartorio},
    {24, toRetornoSustarProtesto},
    {25, toRetornoDispensarJuros},
    {28, toRetornoManutencaoTituloVencido},
    {31, toRetornoConcederDesconto},
    {32, toRetornoTipo163},
    {33, toRetornoTipo165},
    {34, toRetornoTipo98},
    {35, toRetornoAltInstrCobrJuros},
    {36, toRetornoTipo227},
    {37, toRetornoTipo170},
    {38, toRetornoTipo171},
    {39, toRetornoTipo99},
    {44, toRetornoTituloPagoChequeDevolvido},
    {46, toRetornoTipo122},
    {72, toRetornoTipo268},
    {96, toRetornoDespesasProtesto},
    {97, toRetornoDespesasSustacaoProtesto},
    {98, toRetornoDebitoCustasAntecipadas},
};
// Keyed by the code and not by the kind, with the code repeated at the start of the text. The rows
// cover the same codes as kTiposCredisis240, so a code added there needs its text here, or its
// description comes out empty.
const cnab::TextoCodigo kTextosCredisis240[] = {
    {2, u"02 – Entrada confirmada"},
    {3, u"03 – Entrada Rejeitada"},
    {4, u"04 – Transferência de Carteira/Entrada"},
    {5, u"05 – Transferência de Carteira/Baixa"},
    {6, u"06 – Liquidação"},
    {9, u"09 – Baixa"},
    {11, u"11 – Títulos em Carteira (em ser)"},
    {12, u"12 – Confirmação Recebimento Instrução de Abatimento"},
    {13, u"13 – Confirmação Recebimento Instrução de Cancelamento Abatimento"},
    {14, u"14 – Confirmação Recebimento Instrução Alteração de Vencimento"},
    {15, u"15 – Franco de Pagamento"},
    {17, u"17 – Liquidação Após Baixa ou Liquidação Título Não Registrado"},
    {19, u"19 – Confirmação Recebimento Instrução de Protesto"},
    {20, u"20 – Confirmação Recebimento Instrução de Sustação/Cancelamento de Protesto"},
    {23, u"23 – Remessa a Cartório"},
    {24, u"24 – Retirada de Cartório e Manutenção em Carteira"},
    {25, u"25 – Protestado e Baixado"},
    {26, u"26 – Instrução Rejeitada"},
    {27, u"27 – Confirmação do Pedido de Alteração de Outros Dados"},
    {28, u"28 – Débito de Tarifas/Custas"},
    {29, u"29 – Ocorrências do Sacado"},
    {30, u"30 – Alteração de Dados Rejeitada"},
    {44, u"44 – Título pago com cheque devolvido"},
    {50, u"50 – Título pago com cheque pendente de compensação"},
};
// The texts of the CNAB 400 codes, row for row the codes of kTiposCredisis400. Both tables have to
// grow together for a new code to have a kind and a description.
const cnab::TextoCodigo kTextosCredisis400[] = {
    {2, u"02-Confirmação de Entrada de Título"},
    {3, u"03-Comando recusado"},
    {5, u"05-Liquidado sem registro"},
    {6, u"06-Liquidação Normal"},
    {7, u"07-Liquidação por Conta"},
    {8, u"08-Liquidação por Saldo"},
    {9, u"09-Baixa de Título"},
    {10, u"10-Baixa Solicitada"},
    {11, u"11-Titulos em Ser"},
    {12, u"12-Abatimento Concedido"},
    {13, u"13-Abatimento Cancelado"},
    {14, u"14-Alteração de Vencimento do Titulo"},
    {15, u"15-Liquidação em Cartório"},
    {16, u"16-Confirmação de alteração de juros de mora"},
    {19, u"19-Confirmação de recebimento de instruções para protesto"},
    {20, u"20-Débito em Conta"},
    {21, u"21-Alteração do Nome do Sacado"},
    {22, u"22-Alteração do Endereço do Sacado"},
    {23, u"23-Indicação de encaminhamento a cartório"},
    {24, u"24-Sustar Protesto"},
    {25, u"25-Dispensar Juros"},
    {28, u"28-Manutenção de titulo vencido"},
    {31, u"31-Conceder desconto"},
    {32, u"32-Não conceder desconto"},
    {33, u"33-Retificar desconto"},
    {34, u"34-Alterar data para desconto"},
    {35, u"35-Cobrar multa"},
    {36, u"36-Dispensar multa"},
    {37, u"37-Dispensar indexador"},
    {38, u"38-Dispensar prazo limite para recebimento"},
    {39, u"39-Alterar prazo limite para recebimento"},
    {44, u"44-Título pago com cheque devolvido"},
    {46, u"46-Título pago com cheque, aguardando compensação"},
    {72, u"72-Alteração de tipo de cobrança"},
    {96, u"96-Despesas de Protesto"},
    {97, u"97-Despesas de Sustação de Protesto"},
    {98, u"98-Débito de Custas Antecipadas"},
};
// Reasons of a settlement in CNAB 240, used for toRetornoBaixaAutomatica too, but there only after
// kMotivosBaixaCredisis has no row: for that kind 10 is found here, while 31 comes from the other
// list.
const cnab::TextoCodigo kMotivosLiqCredisis240[] = {
    {1, u"Por saldo"},
    {2, u"Parcial"},
    {3, u"No proprio banco"},
    {4, u"Compensacao eletronica"},
    {5, u"Compensacao convencional"},
    {6, u"Por meio eletronico"},
    {7, u"Apos feriado local"},
    {8, u"Em cartorio"},
    {9, u"Comandada banco"},
    {10, u"Comandada cliente arquivo"},
    {11, u"Comandada cliente on-line"},
    {12, u"Decurso prazo - cliente"},
    {13, u"Decurso prazo - banco"},
    {30, u"Liquidação no Guichê de Caixa em cheque"},
};
// Reasons that go with toRetornoDebitoTarifasCustas, in CNAB 240 alone. In CNAB 400 the same kind
// and reason find no text.
const cnab::TextoCodigo kMotivosTarifaCredisis240[] = {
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
    {12, u"12-Tarifa Sobre Devolução de Título Vencido"},
    {13, u"13-Tarifa Sobre Registro Cobrada na Baixa/Liquidação"},
    {14, u"14-Tarifa Sobre Reapresentação Automática"},
    {15, u"15-Tarifa Sobre Rateio de Crédito"},
    {16, u"16-Tarifa Sobre Informações Via Fax"},
    {17, u"17-Tarifa Sobre Prorrogação de Vencimento"},
    {18, u"18-Tarifa Sobre Alteração de Abatimento/Desconto"},
    {19, u"19-Tarifa Sobre Arquivo mensal (Em Ser)"},
    {20, u"20-Tarifa Sobre Emissão de Bloqueto Pré-Emitido pelo Banco"},
};
// Reasons of toRetornoEntradaRejeitada in CNAB 240. A reason number has no meaning without its
// kind: 8 is an invalid own number in this table and a payment at the notary in
// kMotivosLiqCredisis240, which is why motivoCredisis chooses the table by kind before it looks at
// the number.
const cnab::TextoCodigo kMotivosRejeicaoCredisis240[] = {
    {1, u"Codigo do banco invalido"},
    {2, u"Codigo do registro detalhe invalido"},
    {3, u"Codigo do segmento invalido"},
    {4, u"Codigo do movimento nao permitido para carteira"},
    {5, u"Codigo de movimento invalido"},
    {6, u"Tipo/numero de inscricao do cedente Invalidos"},
    {7, u"Agencia/Conta/DV invalido"},
    {8, u"Nosso numero invalido"},
    {9, u"Nosso numero duplicado"},
    {10, u"Carteira invalida"},
    {11, u"Forma de cadastramento do titulo invalido"},
    {12, u"Tipo de documento invalido"},
    {13, u"Identificacao da emissao do bloqueto invalida"},
    {14, u"Identificacao da distribuicao do bloqueto invalida"},
    {15, u"Caracteristicas da cobranca incompativeis"},
    {16, u"Data de vencimento invalida"},
    {17, u"Data de vencimento anterior a data de emissao"},
    {18, u"Vencimento fora do prazo de operacao"},
    {19, u"Titulo a cargo de Bancos Correspondentes com vencimento inferior XX dias"},
    {20, u"Valor do titulo invalido"},
    {21, u"Especie do titulo invalida"},
    {22, u"Especie nao permitida para a carteira"},
    {23, u"Aceite invalido"},
    {24, u"Data da emissao invalida"},
    {25, u"Data da emissao posterior a data"},
    {26, u"Codigo de juros de mora invalido"},
    {27, u"Valor/Taxa de juros de mora invalido"},
    {28, u"Codigo do desconto invalido"},
    {29, u"Valor do desconto maior ou igual ao valor do titulo "},
    {30, u"Desconto a conceder nao confere"},
    {31, u"Concessao de desconto - ja existe desconto anterior"},
    {32, u"Valor do IOF invalido"},
    {33, u"Valor do abatimento invalido"},
    {34, u"Valor do abatimento maior ou igual ao valor do titulo"},
    {35, u"Abatimento a conceder nao confere"},
    {36, u"Concessao de abatimento - ja existe abatimento anterior"},
    {37, u"Codigo para protesto invalido"},
    {38, u"Prazo para protesto invalido"},
    {39, u"Pedido de protesto nao permitido para o titulo"},
    {40, u"Titulo com ordem de protesto emitida"},
    {41, u"Pedido de cancelamento/sustacao para titulos sem instrucao de protesto"},
    {42, u"Codigo para baixa/devolucao invalido"},
    {43, u"Prazo para baixa/devolucao invalido"},
    {44, u"Codigo da moeda invalido"},
    {45, u"Nome do sacado nao informado"},
    {46, u"Tipo/numero de inscricao do sacado invalidos"},
    {47, u"Endereco do sacado nao informado"},
    {48, u"CEP invalido"},
    {49, u"CEP sem praca de cobranca /nao localizado"},
    {50, u"CEP referente a um Banco Correspondente"},
    {51, u"CEP incompativel com a unidade da federacao"},
    {52, u"Unidade da federacao invalida"},
    {53, u"Tipo/numero de inscricao do sacador/avalista invalidos"},
    {54, u"Sacador/Avalista nao informado"},
    {55, u"Nosso numero no Banco Correspondente nao informado"},
    {56, u"Codigo do Banco Correspondente nao informado"},
    {57, u"Codigo da multa invalido"},
    {58, u"Data da multa invalida"},
    {59, u"Valor/Percentual da multa invalido"},
    {60, u"Movimento para titulo nao cadastrado"},
    {61, u"Alteracao da agencia cobradora/dv invalida"},
    {62, u"Tipo de impressao invalido"},
    {63, u"Entrada para titulo ja cadastrado"},
    {64, u"Numero da linha invalido"},
    {65, u"Codigo do banco para debito invalido"},
    {66, u"Agencia/conta/DV para debito invalido"},
    {67, u"Dados para debito incompativel com a identificacao da emissao do bloqueto"},
    {88, u"Arquivo em duplicidade"},
    {99, u"Contrato inexistente"},
};
// Reasons of toRetornoComandoRecusado in CNAB 400. The numbers have gaps, such as 78, 79 and 85 to
// 98; a reason in a gap gets an empty description while LerRetorno400 still keeps its code.
const cnab::TextoCodigo kMotivosRecusaCredisis400[] = {
    {1, u"01-Identificação inválida"},
    {2, u"02-Variação da carteira inválida"},
    {3, u"03-Valor dos juros por um dia inválido"},
    {4, u"04-Valor do desconto inválido"},
    {5, u"05-Espécie de título inválida para carteira"},
    {6, u"06-Espécie de valor variável inválido"},
    {7, u"07-Prefixo da agência usuária inválido"},
    {8, u"08-Valor do título/apólice inválido"},
    {9, u"09-Data de vencimento inválida"},
    {10, u"10-Fora do prazo"},
    {11, u"11-Inexistência de margem para desconto"},
    {12, u"12-O Banco não tem agência na praça do sacado"},
    {13, u"13-Razões cadastrais"},
    {14, u"14-Sacado interligado com o sacador"},
    {15, u"15-Título sacado contra orgão do Poder Público"},
    {16, u"16-Título preenchido de forma irregular"},
    {17, u"17-Título rasurado"},
    {18, u"18-Endereço do sacado não localizado ou incompleto"},
    {19, u"19-Código do cedente inválido"},
    {20, u"20-Nome/endereco do cliente não informado /ECT/"},
    {21, u"21-Carteira inválida"},
    {22, u"22-Quantidade de valor variável inválida"},
    {23, u"23-Faixa nosso número excedida"},
    {24, u"24-Valor do abatimento inválido"},
    {25, u"25-Novo número do título dado pelo cedente inválido"},
    {26, u"26-Valor do IOF de seguro inválido"},
    {27, u"27-Nome do sacado/cedente inválido ou não informado"},
    {28, u"28-Data do novo vencimento inválida"},
    {29, u"29-Endereco não informado"},
    {30, u"30-Registro de título já liquidado"},
    {31, u"31-Numero do bordero inválido"},
    {32, u"32-Nome da pessoa autorizada inválido"},
    {33, u"33-Nosso número já existente"},
    {34, u"34-Numero da prestação do contrato inválido"},
    {35, u"35-Percentual de desconto inválido"},
    {36, u"36-Dias para fichamento de protesto inválido"},
    {37, u"37-Data de emissão do título inválida"},
    {38, u"38-Data do vencimento anterior a data da emissão do título"},
    {39, u"39-Comando de alteração indevido para a carteira"},
    {40, u"40-Tipo de moeda inválido"},
    {41, u"41-Abatimento não permitido"},
    {42, u"42-CEP do sacado inválido /ECT/"},
    {43, u"43-Codigo de unidade variavel incompativel com a data emissão do título"},
    {44, u"44-Dados para debito ao sacado inválidos"},
    {45, u"45-Carteira"},
    {46, u"46-Convenio encerrado"},
    {47, u"47-Título tem valor diverso do informado"},
    {48, u"48-Motivo de baixa inválido para a carteira"},
    {49, u"49-Abatimento a cancelar não consta do título"},
    {50, u"50-Comando incompativel com a carteira"},
    {51, u"51-Codigo do convenente inválido"},
    {52, u"52-Abatimento igual ou maior que o valor do título"},
    {53, u"53-Título já se encontra situação pretendida"},
    {54, u"54-Título fora do prazo admitido para a conta 1"},
    {55, u"55-Novo vencimento fora dos limites da carteira"},
    {56, u"56-Título não pertence ao convenente"},
    {57, u"57-Variação incompativel com a carteira"},
    {58, u"58-Impossivel a transferencia para a carteira indicada"},
    {59, u"59-Título vencido em transferencia para a carteira 51"},
    {60, u"60-Título com prazo superior a 179 dias em transferencia para carteira 51"},
    {61, u"61-Título já foi fichado para protesto"},
    {62, u"62-Alteração da situação de debito inválida para o codigo de responsabilidade"},
    {63, u"63-DV do nosso número inválido"},
    {64, u"64-Título não passivel de debito/baixa - situação anormal"},
    {65, u"65-Título com ordem de não protestar-não pode ser encaminhado a cartorio"},
    {66, u"66-Número do documento do sacado (CNPJ/CPF) inválido"},
    {67, u"66-Título/carne rejeitado"},
    {68, u"68-Código/Data/Percentual de multa inválido"},
    {69, u"69-Valor/Percentual de Juros Inválido"},
    {70, u"70-Título já se encontra isento de juros"},
    {71, u"71-Código de Juros Inválido"},
    {72, u"72-Prefixo da Ag. cobradora inválido"},
    {73, u"73–Numero do controle do participante inválido"},
    {74, u"74–Cliente não cadastrado no CIOPE (Desconto/Vendor)"},
    {75, u"75–Qtde. de dias do prazo limite p/ recebimento de título vencido inválido"},
    {76, u"76–Titulo excluído automaticamente por decurso deprazo CIOPE (Desconto/Vendor)"},
    {77, u"77–Titulo vencido transferido para a conta 1 – Carteira vinculada"},
    {80, u"80-Nosso número inválido"},
    {81, u"81-Data para concessão do desconto inválida"},
    {82, u"82-CEP do sacado inválido"},
    {83, u"83-Carteira/variação não localizada no cedente"},
    {84, u"84-Título não localizado na existencia"},
    {99, u"99-Outros motivos"},
};
// Shared by the five settlement kinds of CNAB 400 that motivoCredisis lists together. The numbers
// 6 and 8 have no row and give an empty text.
const cnab::TextoCodigo kMotivosLiqCredisis400[] = {
    {1, u"01-Liquidação normal"},
    {2, u"02-Liquidação parcial"},
    {3, u"03-Liquidação por saldo"},
    {4, u"04-Liquidação com cheque a compensar"},
    {5, u"05-Liquidação de título sem registro (carteira 7 tipo 4)"},
    {7, u"07-Liquidação na apresentação"},
    {9, u"09-Liquidação em cartório"},
};
// Zero is a real reason in this list, so it must not be taken for "no reason" before the lookup.
const cnab::TextoCodigo kMotivosChequeCredisis400[] = {
    {0, u"00-Transferência de título de cobrança simples para descontada ou vice-versa"},
    {52, u"52-Reembolso de título vendor ou descontado"},
};
// Used in both layouts and looked at before a layout's own list. Number 15 is the exception: in
// CNAB 240 motivoCredisis answers it with another text before it gets here. Zero is a real reason
// too, so a field of zeros in a write-off is described as asked for by the client.
const cnab::TextoCodigo kMotivosBaixaCredisis[] = {
    {0, u"00-Solicitada pelo cliente"},
    {14, u"14-Protestado"},
    {15, u"15-Protestado"},
    {18, u"18-Por alteração de carteira"},
    {19, u"19-Débito automático"},
    {31, u"31-Liquidado anteriormente"},
    {32, u"32-Habilitado em processo"},
    {33, u"33-Incobrável por nosso intermédio"},
    {34, u"34-Transferido para créditos em liquidação"},
    {46, u"46-Por alteração da variação"},
    {47, u"47-Por alteração da variação"},
    {51, u"51-Acerto"},
    {90, u"90-Baixa automática"},
};
// Used in both layouts for toRetornoEntradaConfirmada. As with the write-offs, zero has its own
// text, so a confirmed entry whose reason is 00 still gets a description.
const cnab::TextoCodigo kMotivosEntradaCredisis[] = {
    {0, u"00-Por meio magnético"},
    {11, u"11-Por via convencional"},
    {16, u"16-Por alteração do código do cedente"},
    {17, u"17-Por alteração da variação"},
    {18, u"18-Por alteração de carteira"},
};

// CNAB 400 movement codes; another kind is a registration ("01").
const cnab::CodigoTipo kRemessaCredisis400[] = {
    {2, toRemessaBaixar},
    {4, toRemessaConcederAbatimento},
    {5, toRemessaCancelarAbatimento},
    {32, toRemessaCancelarDesconto},
    {6, toRemessaAlterarVencimento},
    {9, toRemessaProtestar},
    {10, toRemessaSustarProtestoBaixarTitulo},
    {10, toRemessaSustarProtestoManterCarteira},
    {11, toRemessaDispensarJuros},
    {12, toRemessaTipo14},
    {8, oc14::toRemessaAlterarSeuNumero},
    {31, oc14::toRemessaAlterarOutrosDados},
    {7, toRemessaTipo17},
    {40, toRemessaTipo34},
};
// CNAB 240 movement codes; another kind is "01".
const cnab::CodigoTipo kRemessaCredisis240[] = {{50, toRemessaBaixar}, {51, toRemessaTipo29}, {31, toRemessaTipo44}};

// Abbreviations to the two digits of positions 148 and 149. One that is not listed is no error at
// this point: especieCredisis hands it back as it came.
const cnab::EspecieCodigo kEspeciesCredisis400[] = {{"DMI", "03"}, {"DSI", "05"}, {"NP", "12"},
                                                    {"RC", "17"},  {"ME", "21"},  {"NF", "23"}};
// The same for positions 107 and 108 of segment P. The two layouts have separate tables, so a new
// kind of document has to be entered in both.
const cnab::EspecieCodigo kEspeciesCredisis240[] = {{"DMI", "03"}, {"DSI", "05"}, {"NP", "12"},
                                                    {"RC", "17"},  {"NE", "21"},  {"NF", "23"}};

QString especieCredisis(const QString& Especie, bool Cnab240) {
  // The lookup gives null when the abbreviation has no row. The text then goes back untouched,
  // which lets a title carry the bank's code itself, such as "03"; what reaches the field is
  // settled by EspecieNoCampo at the caller.
  const char* c = Cnab240 ? cnab::CodigoDaEspecie(kEspeciesCredisis240, Especie)
                          : cnab::CodigoDaEspecie(kEspeciesCredisis400, Especie);
  return c ? QString::fromLatin1(c) : Especie;
}

QString emissaoCredisis(TRegistroCnab& R, int De, int Ate, TKvResponEmissao Emissao) {
  // There is no default on purpose of the language's help: with the five kinds written out, a
  // compiler that checks switches over enumerations can warn when a new kind has no case. The two
  // digits returned fill positions 61 and 62 of segment P together.
  switch (Emissao) {
    case tbCliEmite:
      return QStringLiteral("22");
    case tbBancoEmite:
      return QStringLiteral("11");
    case tbBancoReemite:
      return QStringLiteral("41");
    case tbBancoNaoReemite:
      return QStringLiteral("52");
    case tbBancoPreEmite:
      break;
  }
  // Reached by tbBancoPreEmite, which has no code. No value is returned after this call, so the
  // function relies on Recusa not coming back; the positions are passed in so that the refusal can
  // name the field.
  R.Recusa(De, Ate, QStringLiteral("a emissão do boleto"),
           QStringLiteral("não tem código no banco para o boleto %1").arg(cnab::NomeEmissao(Emissao)));
}

// The last characters of a branch or account, zero-filled when it is shorter.
QString finalCredisis(const QString& Valor, int Tamanho) {
  // Cut first, then filled: with size 4, "12345" becomes "2345" and "12" becomes "0012". A longer
  // value is shortened without a refusal, which is how an account of up to 12 characters gets into
  // the 8 places of the CNAB 400 records.
  return PreencheEsquerda(Valor.trimmed().right(Tamanho), Tamanho);
}

// The text of a (kind, reason) pair in one of the tables of kinds.
const char16_t* motivoCredisis(TKvTipoOcorrencia Tipo, int Codigo, bool Cnab240) {
  // Stays null until a common list has a text. Finding nothing there is not the end: the search
  // goes on in the layout's own lists below.
  const char16_t* t = nullptr;
  // The lists common to both layouts win over a layout's own.
  switch (Tipo) {
    case toRetornoBaixaAutomatica:
    case toRetornoBaixaSolicitada:
    case toRetornoTipo153:
      // Must come before the lookup, because kMotivosBaixaCredisis has a row for 15 with another
      // meaning, and that row would win for CNAB 240 as well.
      if (Cnab240 && Codigo == 15) return u"15-Título Excluído";
      t = cnab::TextoDoCodigo(kMotivosBaixaCredisis, Codigo);
      break;
    case toRetornoEntradaConfirmada:
      t = cnab::TextoDoCodigo(kMotivosEntradaCredisis, Codigo);
      break;
    default:
      break;
  }
  // A text from the common lists ends the search. Without one, an automatic write-off in CNAB 240
  // still has the settlement reasons to look in, whereas toRetornoBaixaSolicitada and
  // toRetornoTipo153 have no further list and end in null.
  if (t) return t;
  if (Cnab240) {
    switch (Tipo) {
      case toRetornoBaixaAutomatica:
      case toRetornoLiquidacaoNormal:
      case toRetornoLiquidadoSemRegistro:
        return cnab::TextoDoCodigo(kMotivosLiqCredisis240, Codigo);
      case toRetornoDebitoTarifasCustas:
        return cnab::TextoDoCodigo(kMotivosTarifaCredisis240, Codigo);
      case toRetornoEntradaRejeitada:
        return cnab::TextoDoCodigo(kMotivosRejeicaoCredisis240, Codigo);
      default:
        return nullptr;
    }
  }
  // Reached in CNAB 400 alone, since each branch of the CNAB 240 switch above returns. Null means
  // no text, and CodMotivoRejeicaoToDescricao turns it into an empty string.
  switch (Tipo) {
    case toRetornoComandoRecusado:
      return cnab::TextoDoCodigo(kMotivosRecusaCredisis400, Codigo);
    case toRetornoLiquidacaoNormal:
    case toRetornoLiquidacaoCartorio:
    case toRetornoLiquidacaoConta:
    case toRetornoLiquidacaoSaldo:
    case toRetornoLiquidadoSemRegistro:
      return cnab::TextoDoCodigo(kMotivosLiqCredisis400, Codigo);
    case toRetornoTipo268:
    case toRetornoTituloPagoChequeVinculado:
      return cnab::TextoDoCodigo(kMotivosChequeCredisis400, Codigo);
    default:
      return nullptr;
  }
}

}  // namespace

// The own number's maximum of 6 is what fills positions 15 to 20 of the field built by
// MontarCampoNossoNumero. LerRetorno400 changes it while it reads and sets it back to a literal 6,
// so a new size has to be entered there too. The bank number is kept as 97 and becomes 097 when it
// is written in three places.
TKvBancoCredisis::TKvBancoCredisis(TKvBanco* AOwner) : TKvBancoClass(AOwner) {
  Numero = 97;
  Digito = 3;
  Nome = QStringLiteral("CrediSIS");
  TamanhoMaximoNossoNum = 6;
  TamanhoAgencia = 4;
  TamanhoConta = 12;
  TamanhoCarteira = 2;
  CodigosMoraAceitos = QStringLiteral("123");
}

// The layout is not looked at: both the CNAB 400 and the CNAB 240 writers are implemented below.
bool TKvBancoCredisis::EscreveRemessa(TKvLayoutRemessa) const { return true; }

// Counts characters after trimming, and is true from seven on, not for seven alone. It selects the
// position map of the CNAB 400 header, detail and return, so those three must ask the same
// question; ComporNossoNumero makes its own, finer division by length.
bool TKvBancoCredisis::convenioSete() const { return Cedente().Convenio.trimmed().size() > 6; }

QString TKvBancoCredisis::CalcularDigitoVerificador(const TKvTitulo& Titulo) {
  // The calculator keeps its state between calls, so it is cleared first. This takes the
  // remainder, not the finished digit, because the bank's exceptions are applied to it in the
  // return below.
  KvCalcDigito.Limpar();
  KvCalcDigito.Documento = Titulo.NossoNumero();
  KvCalcDigito.Calcular();
  const int r = KvCalcDigito.RestoDigito();
  // Remainders 0 and 1 would give 11 and 10, which do not fit one place, so they become 1 and 0.
  // The others are subtracted from 11: 2 gives 9 and 10 gives 1. The result is one character, as
  // position 4 of the printed number and position 74 of the CNAB 400 detail require.
  return r == 0 ? QStringLiteral("1") : r == 1 ? QStringLiteral("0") : QString::number(11 - r);
}

QString TKvBancoCredisis::MontarCampoNossoNumero(const TKvTitulo& Titulo) {
  const TKvCedente& c = Cedente();
  // Twenty places built once and used by the barcode and by segments P and Q, so a change here
  // shows in the slip and in the remittance at the same time.
  TRegistroCnab r = Registro(20, QStringLiteral("nosso número"), &Titulo);
  const QString nosso = SoDigitos(Titulo.NossoNumero());
  // Refused before the record is filled, so that a title without a number is named with a clear
  // reason instead of going on with an empty field.
  if (nosso.isEmpty()) r.Recusa(15, 20, QStringLiteral("o nosso número"), QStringLiteral("não tem dígitos"));
  // Bank, digit, branch, agreement and number: with digit 5, branch 1, agreement 1234567 and own
  // number 123 the result is 097 5 0001 123456 000123, without the spaces. The digit is that of
  // the own number alone, not of the twenty places.
  return r.N(1, 3, Numero, QStringLiteral("o número do banco"))
      .L(4, 4, CalcularDigitoVerificador(Titulo))
      .N(5, 8, SoDigitos(c.Agencia()), QStringLiteral("a agência"))
      // A seven-digit agreement keeps its first six digits here.
      .L(9, 14, SoDigitos(c.Convenio).rightJustified(6, u'0').left(6))
      .N(15, 20, nosso, QStringLiteral("o nosso número"))
      .Texto();
}

QString TKvBancoCredisis::MontarCodigoBarras(const TKvTitulo& Titulo) {
  // The free field, positions 19 to 43, is five zeros and the twenty places of
  // MontarCampoNossoNumero. That call can refuse the title, and then no barcode is returned.
  TRegistroCnab r = Registro(43, QStringLiteral("código de barras"), &Titulo);
  r.N(1, 3, Numero, QStringLiteral("o número do banco"))
      .L(4, 4, QStringLiteral("9"))
      .L(5, 8, CalcularFatorVencimento(Titulo.Vencimento()))
      .Valor(9, 18, Titulo.ValorDocumento(), QStringLiteral("o valor do documento"))
      .L(19, 23, QStringLiteral("00000"))
      .L(24, 43, MontarCampoNossoNumero(Titulo));
  // The digit is worked out over these 43 digits and only then placed fifth, so the text is split
  // after position 4 and joined around it: 4, 1 and 39 digits make the 44 of the barcode.
  const QString corpo = r.Texto();
  return corpo.left(4) + CalcularDigitoCodigoBarras(corpo) + corpo.mid(4);
}

QString TKvBancoCredisis::MontarCampoCodigoCedente(const TKvTitulo&) {
  const TKvCedente& c = Cedente();
  // Passing the account through a number drops its zeros on the left: 000000012345 with digit 6 is
  // printed as 12345-6. Twelve digits do not fit 32 bits, hence the 64-bit variable.
  qint64 conta = 0;
  LeInteiro(c.Conta().trimmed(), conta);
  return c.Agencia() + u'-' + c.AgenciaDigito + u'/' + QString::number(conta) + u'-' + c.ContaDigito;
}

QString TKvBancoCredisis::MontarCampoCarteira(const TKvTitulo& Titulo) {
  // The modality is added after a bar when there is one: wallet 18 with modality 019 prints
  // 18/019, and without a modality it prints 18.
  const QString& m = Cedente().Modalidade;
  return m.isEmpty() ? Titulo.Carteira() : Titulo.Carteira() + u'/' + m;
}

QString TKvBancoCredisis::ComporNossoNumero(const TKvTitulo& Titulo) const {
  // The length of the agreement, after trimming, decides everything here. Above seven the number
  // goes back as it is; with seven the agreement is put in front of at most the last ten
  // characters of the number; shorter ones share eleven places with it. NossoNumeroEmitido undoes
  // the same division and has to change together with this.
  const QString convenio = Cedente().Convenio.trimmed();
  const QString nosso = Titulo.NossoNumero();
  if (convenio.size() > 7) return nosso;
  if (convenio.size() == 7) return convenio + nosso.right(10);
  // Eleven places in two divisions. Up to four characters the agreement has 4 places and the
  // number 7: 1234 and 000123 give 12340000123. With five or six it has 6 places and the number 5:
  // 12345 and 000123 give 01234500123.
  TRegistroCnab r = Registro(11, QStringLiteral("nosso número"), &Titulo);
  if (convenio.size() <= 4)
    return r.N(1, 4, convenio, QStringLiteral("o convênio")).N(5, 11, nosso, QStringLiteral("o nosso número")).Texto();
  // Five positions for the own number: its significant digits, or the title is refused.
  return r.N(1, 6, convenio, QStringLiteral("o convênio"))
      .N(7, 11, SemZerosEsquerda(SoDigitos(nosso)), QStringLiteral("o nosso número"))
      .Texto();
}

QString TKvBancoCredisis::NossoNumeroEmitido(const QString& NossoNumeroLido) {
  // The agreement's length tells how many digits at the end belong to the number, mirroring
  // ComporNossoNumero: 7 digits up to four characters, 5 for five or six, 10 for seven, and the
  // whole text above that.
  const int tamanho = Cedente().Convenio.trimmed().size();
  const QString d = SoDigitos(NossoNumeroLido);
  const QString nosso = tamanho > 7 ? d : tamanho == 7 ? d.right(10) : tamanho >= 5 ? d.right(5) : d.right(7);
  // The zeros on the left go last, after the cut: 01234500123 with a five-digit agreement gives
  // 00123 and then 123. Stripping them before the cut could shift nothing on the right, but would
  // leave the filling zeros of the number in place.
  return SemZerosEsquerda(nosso);
}

// ---- Codes ----

TKvTipoOcorrencia TKvBancoCredisis::CodOcorrenciaToTipo(int Codigo) {
  // The remittance layout decides even while a return is read, so it has to match the file: under
  // CNAB 240 code 3 is a rejected entry, under CNAB 400 a refused command. An unlisted code gives
  // toRetornoTipo206 instead of failing.
  return Boleto().LayoutRemessa == c240 ? cnab::TipoOuOutro(kTiposCredisis240, Codigo, toRetornoTipo206)
                                        : cnab::TipoOuOutro(kTiposCredisis400, Codigo, toRetornoTipo206);
}

QString TKvBancoCredisis::TipoOcorrenciaToCod(TKvTipoOcorrencia Tipo) {
  // The fallback is a real code, that of a confirmed entry, so the answer alone does not show
  // whether the kind was found. The code a return brought is kept apart in CodigoLido for that
  // reason of certainty.
  return Boleto().LayoutRemessa == c240 ? cnab::CodigoOuOutro(kCodigosCredisis240, Tipo, QStringLiteral("02"))
                                        : cnab::CodigoOuOutro(kCodigosCredisis400, Tipo, QStringLiteral("02"));
}

QString TKvBancoCredisis::TipoOcorrenciaToDescricao(TKvTipoOcorrencia Tipo) {
  // There is no table of texts by kind. The kind goes to its code and the code to its text, so
  // kinds that share a code share a text, and one without a row gets the text of code 2.
  return TextoDoCodigoLido(TipoOcorrenciaToCod(Tipo).toInt());
}

QString TKvBancoCredisis::TextoDoCodigoLido(int Codigo) {
  // Looks the number up directly, without passing through a kind, so the text is that of the code
  // given and of no other. A code without a row gives an empty string.
  const char16_t* t = Boleto().LayoutRemessa == c240 ? cnab::TextoDoCodigo(kTextosCredisis240, Codigo)
                                                     : cnab::TextoDoCodigo(kTextosCredisis400, Codigo);
  return t ? QString::fromUtf16(t) : QString();
}

QString TKvBancoCredisis::CodMotivoRejeicaoToDescricao(TKvTipoOcorrencia Tipo, int Codigo) {
  // The layout is turned into a flag here, so motivoCredisis itself does not depend on the
  // component. Like the other lookups, this one answers an empty string for a pair it does not
  // know.
  const char16_t* t = motivoCredisis(Tipo, Codigo, Boleto().LayoutRemessa == c240);
  return t ? QString::fromUtf16(t) : QString();
}

// ---- CNAB 400 remittance ----

void TKvBancoCredisis::GerarRegistroHeader400(int NumeroRemessa, QStringList& Remessa) {
  const TKvCedente& c = Cedente();
  // Decides where the agreement goes: up to six characters in positions 41 to 46, and otherwise
  // zeros there and the agreement in 130 to 136.
  const bool sete = convenioSete();
  TRegistroCnab r = Registro(400, QStringLiteral("header"));
  // Branch and account are cut to their last 4 and 8 characters, while the agreement, the bank and
  // the remittance number go through N as numbers. The positions given are the first and the last
  // of a field, unlike the readers below, which take a start and a length.
  r.L(1, 11, QStringLiteral("01REMESSA01"))
      .A(12, 26, QStringLiteral("COBRANCA"))
      .L(27, 30, finalCredisis(c.Agencia(), 4))
      .A(31, 31, c.AgenciaDigito)
      .L(32, 39, finalCredisis(c.Conta(), 8))
      .A(40, 40, c.ContaDigito)
      .N(41, 46, sete ? QStringLiteral("0") : c.Convenio.trimmed(), QStringLiteral("o convênio"))
      .A(47, 76, c.Nome)
      .N(77, 79, Numero, QStringLiteral("o número do banco"))
      .A(80, 94, QStringLiteral("097CENTRALCRED"))
      .Data(95, 100, Boleto().Agora(), QStringLiteral("ddmmyy"))
      .N(101, 107, NumeroRemessa, QStringLiteral("o número da remessa"));
  // Both branches end at position 394, so the record number that follows is in the same place for
  // either form.
  if (sete) r.Brancos(108, 129).N(130, 136, c.Convenio.trimmed(), QStringLiteral("o convênio")).Brancos(137, 394);
  else r.Brancos(108, 394);
  r.L(395, 400, QStringLiteral("000001"));
  Remessa.append(MaiusculasAZ(r.Texto()));
}

void TKvBancoCredisis::GerarRegistroTransacao400(TKvTitulo& Titulo, QStringList& Remessa) {
  const TKvCedente& c = Cedente();
  const TKvSacado& s = Titulo.Sacado;
  const bool sete = convenioSete();
  TRegistroCnab r = Registro(400, QStringLiteral("detalhe"), &Titulo);
  // Read as a number because the wallet is compared with numbers below and written as one in
  // positions 107 and 108. Text that is not a number refuses the title before anything is added to
  // the remittance.
  qint64 carteira = 0;
  if (!LeInteiro(Titulo.Carteira().trimmed(), carteira))
    r.Recusa(107, 108, QStringLiteral("a carteira"), QStringLiteral("\"%1\" não é um número").arg(Titulo.Carteira()));
  // Slips the bank numbers carry zeros and no digit.
  const bool bancoNumera = carteira == 11 || carteira == 31 || carteira == 51 ||
                           ((carteira == 12 || carteira == 15 || carteira == 17) && c.ResponEmissao != tbCliEmite);
  // Wallets 11, 31 and 51 leave the numbering to the bank; 12, 15 and 17 do so unless the client
  // issues the slip. For those neither the composition nor its refusals apply. In wallet 17, for
  // example, a client's slip carries its composed number and its digit, and a slip the bank issues
  // carries zeros and a blank.
  const QString nosso = bancoNumera ? QString(20, QLatin1Char('0')) : ComporNossoNumero(Titulo);
  const QString digito = bancoNumera ? QStringLiteral(" ") : CalcularDigitoVerificador(Titulo);
  const QString inscricao = c.TipoInscricao == pFisica ? QStringLiteral("01") : QStringLiteral("02");
  // An empty modality stays 0 and is accepted; text that is not a number is refused. The field
  // sits in 92 to 94 or in 86 to 88 depending on the agreement, and the refusal has to name the
  // place the record really uses.
  qint64 modalidade = 0;
  if (!c.Modalidade.trimmed().isEmpty() && !LeInteiro(c.Modalidade.trimmed(), modalidade))
    r.Recusa(sete ? 92 : 86, sete ? 94 : 88, QStringLiteral("a modalidade"),
             QStringLiteral("\"%1\" não é um número").arg(c.Modalidade));
  // The first character tells the two forms of the detail apart, 7 for an agreement of seven and 1
  // for a shorter one. LerRetorno400 uses the same pair to recognise details.
  r.L(1, 1, sete ? QStringLiteral("7") : QStringLiteral("1"))
      .L(2, 3, inscricao)
      .N(4, 17, SoDigitos(c.CNPJCPF()), QStringLiteral("o CNPJ/CPF do cedente"))
      .N(18, 21, c.Agencia().trimmed(), QStringLiteral("a agência"))
      .A(22, 22, c.AgenciaDigito)
      .L(23, 30, finalCredisis(c.Conta(), 8))
      .A(31, 31, c.ContaDigito);
  // The two forms differ from position 32 to 101 and then meet again. The longer agreement moves
  // the title's own reference one place to the right and gives the own number 17 places with no
  // digit; the shorter form has 11 places and the digit in 74. Fields moved in one branch must
  // still end at 101.
  if (sete)
    r.ADireita(32, 38, c.Convenio.trimmed())
        .A(39, 63, Titulo.SeuNumero)
        .N(64, 80, SoDigitos(nosso), QStringLiteral("o nosso número"))
        .L(81, 84, QStringLiteral("0000"))
        .Brancos(85, 91)
        .N(92, 94, modalidade, QStringLiteral("a modalidade"))
        .L(95, 101, QStringLiteral("0000000"));
  else
    r.ADireita(32, 37, c.Convenio.trimmed())
        .A(38, 62, Titulo.SeuNumero)
        .ADireita(63, 73, nosso)
        .L(74, 74, digito)
        .L(75, 78, QStringLiteral("0000"))
        .Brancos(79, 85)
        .N(86, 88, modalidade, QStringLiteral("a modalidade"))
        .L(89, 101, QStringLiteral("0000000000000"));
  // Five characters in either case, to fill 102 to 106. Blanks are right for other wallets and for
  // a title kind without a code; wallets 11 and 17 name linked, discounted and vendor titles.
  QString variacao = QStringLiteral("     ");
  if (carteira == 11 || carteira == 17) {
    if (c.CaracTitulo == tcVinculada) variacao = QStringLiteral("02VIN");
    else if (c.CaracTitulo == tcDescontada) variacao = QStringLiteral("04DSC");
    else if (c.CaracTitulo == tcVendor) variacao = QStringLiteral("08VDR");
  }
  // The instructions and protest days; with no protest the first instruction goes as
  // "07" (in the record only).
  const TDateTime vencimento = Titulo.Vencimento();
  const QString instrucao1 = Titulo.Instrucao1.trimmed();
  QString primeira = QStringLiteral("07");
  // A negative value means that positions 392 and 393 stay blank, which keeps "no days to write"
  // apart from a count of days.
  int diasProtesto = -1;
  // A protest date on or before the due date is treated as no protest, so the first instruction
  // stays 07 whatever the title holds in Instrucao1.
  if (Titulo.DataProtesto() > 0 && Titulo.DataProtesto() > vencimento) {
    const int d = DiasEntre(vencimento, Titulo.DataProtesto());
    const QString dd = InteiroComZeros(d, 2);
    // Three to five days have instruction codes equal to the number: due on the 10th and protest
    // on the 14th give 4 days and "04". An instruction filled in by the user with another value
    // wins over it.
    if (d >= 3 && d <= 5) {
      primeira = instrucao1.isEmpty() || instrucao1 == dd ? dd : instrucao1;
    } else if (instrucao1.isEmpty() || instrucao1 == u"06") {
      // Other intervals use 06 with the days in a field of their own: due on the 10th and protest
      // on the 20th give "06" here and 10 in positions 392 and 393.
      primeira = QStringLiteral("06");
      diasProtesto = d;
    } else {
      // The user's instruction goes instead, and diasProtesto stays at -1, so the days are left
      // blank because they belong to instruction 06.
      primeira = instrucao1;
    }
  }
  // Three cases for positions 174 to 179: zeros without a discount, 777777 for a discount whose
  // date is unset or not after the first day of 2000, and otherwise the date itself. An unset date
  // is 0, which is below that limit.
  QString desconto = QStringLiteral("000000");
  if (Titulo.ValorDesconto > 0)
    desconto = Titulo.DataDesconto <= EncodeDate(2000, 1, 1)
                   ? QStringLiteral("777777")
                   : FormataData(Titulo.DataDesconto, QStringLiteral("ddmmyy"));
  // A payer who is neither a natural nor a legal person gets 00, so the choice has three results
  // and not the two used for the beneficiary.
  const QString pessoa = s.Pessoa == pFisica     ? QStringLiteral("01")
                         : s.Pessoa == pJuridica ? QStringLiteral("02")
                                                 : QStringLiteral("00");
  const QString endereco = s.Logradouro.trimmed() + QStringLiteral(", ") + s.Numero.trimmed() + QStringLiteral(", ") +
                           s.Complemento.trimmed();
  // Goes on at 102, where both forms meet. Mensagem.value(0) gives an empty text when the title
  // has no message, where at(0) would fail. The fixed texts in between keep the record gapless, so
  // a field made longer has to take its places from its neighbour.
  r.L(102, 106, variacao)
      .N(107, 108, carteira, QStringLiteral("a carteira"))
      .L(109, 110, cnab::CodigoMovimento(kRemessaCredisis400, Titulo.OcorrenciaOriginal.Tipo))
      .A(111, 120, Titulo.NumeroDocumento)
      .Data(121, 126, vencimento, QStringLiteral("ddmmyy"))
      .Valor(127, 139, Titulo.ValorDocumento(), QStringLiteral("o valor do documento"))
      .L(140, 146, QStringLiteral("0010000"))
      .Brancos(147, 147)
      .L(148, 149, PreencheEsquerda(cnab::EspecieNoCampo(r, 148, especieCredisis(Titulo.EspecieDoc, false)), 2))
      .L(150, 150, Titulo.Aceite == atSim ? QStringLiteral("A") : QStringLiteral("N"))
      .Data(151, 156, Titulo.DataDocumento, QStringLiteral("ddmmyy"))
      .N(157, 158, primeira, QStringLiteral("a instrução 1"))
      .N(159, 160, Titulo.Instrucao2.trimmed(), QStringLiteral("a instrução 2"))
      .Valor(161, 173, Titulo.ValorMoraJuros, QStringLiteral("os juros"))
      .L(174, 179, desconto)
      .Valor(180, 192, Titulo.ValorDesconto, QStringLiteral("o desconto"))
      .Valor(193, 205, Titulo.ValorIOF, QStringLiteral("o IOF"))
      .Valor(206, 218, Titulo.ValorAbatimento, QStringLiteral("o abatimento"))
      .L(219, 220, pessoa)
      .N(221, 234, SoDigitos(s.CNPJCPF), QStringLiteral("o CNPJ/CPF do pagador"))
      .A(235, 271, s.NomeSacado)
      .Brancos(272, 274)
      .A(275, 314, endereco)
      .A(315, 326, s.Bairro.trimmed())
      .ADireita(327, 334, cnab::CepDigitos(r, 327, 334, s.CEP, QStringLiteral("o CEP do pagador")))
      .A(335, 349, s.Cidade.trimmed())
      .A(350, 351, s.UF)
      .A(352, 391, Titulo.Mensagem.value(0));
  if (diasProtesto >= 0) r.N(392, 393, diasProtesto, QStringLiteral("os dias de protesto"));
  else r.Brancos(392, 393);
  // The list already holds the records before this one, so its size plus one is the number: after
  // the header alone the first detail is 2, its fine record 3, and the next detail 4.
  r.Brancos(394, 394).N(395, 400, Remessa.size() + 1, QStringLiteral("o número do registro"));
  // The second record is written even without a fine, with type 9 and a percentage of 0, so a
  // title takes two places in the numbering in either case.
  const bool multa = Titulo.PercentualMulta > 0;
  TRegistroCnab m = Registro(400, QStringLiteral("multa"), &Titulo);
  // The percentage is written as the cents it makes on an amount of 100: a fine of 2% is 2.00, or
  // 200 cents, which gives 000000000200 in the twelve places and so keeps two decimals.
  m.L(1, 3, QStringLiteral("599"))
      .L(4, 4, multa ? QStringLiteral("2") : QStringLiteral("9"))
      .Data(5, 10, multa ? Titulo.DataMoraJuros : 0, QStringLiteral("ddmmyy"))
      .N(11, 22, CentavosDoPercentual(Currency(100), Titulo.PercentualMulta), QStringLiteral("o percentual de multa"))
      .Brancos(23, 394)
      .N(395, 400, Remessa.size() + 2, QStringLiteral("o número do registro"));
  // Both texts are finished before either is added. If one of them were refused after the other
  // had been appended, the remittance would hold a detail without its fine record.
  const QString detalhe = MaiusculasAZ(r.Texto());
  const QString registroMulta = MaiusculasAZ(m.Texto());
  Remessa.append(detalhe);
  Remessa.append(registroMulta);
}

// ---- CNAB 400 return ----

void TKvBancoCredisis::LerRetorno400(const QStringList& Linhas) {
  TKvBoleto& b = Boleto();
  TKvCedente& c = b.Cedente;
  const ArquivoRetorno arquivo = NomeArquivoRetorno();
  const int ano = AnoAtual();
  // Taken from the beneficiary's agreement before the header below may replace it. The whole file
  // is read with this one answer, so the positions cannot change halfway through.
  const bool sete = convenioSete();
  // The first line is read without asking for the size, so the caller must pass at least one line.
  // The numbers given to the reader count from 1, and its methods take a start and a length: 77
  // and 3 are positions 77 to 79.
  const TLinhaRetorno h(Linhas.at(0), arquivo, 1);
  // The default of -1 makes a field that is not a number differ from the bank's, so such a file is
  // refused too. Nothing in the component has been changed by this method at that point.
  if (h.Inteiro(77, 3, -1) != Numero)
    throw EKvBoletoRecusa(b.NomeArqRetorno + QStringLiteral("não é um arquivo de retorno do ") + Nome);
  // The own numbers of the file's form while it is read; 6 again however it ends.
  TamanhoMaximoNossoNum = sete ? 20 : 11;
  // The function is run when volta goes out of scope, at the end or when an exception leaves the
  // method, so later slips are again held to 6. The literal repeats the constructor's value.
  RestauraAoSair volta([this] { TamanhoMaximoNossoNum = 6; });
  const QString nome = h.Aparado(47, 30);
  const QString agencia = h.Aparado(27, 4);
  const QString digitoAgencia = h.Texto(31, 1);
  const QString conta = h.Aparado(32, 8);
  const QString digitoConta = h.Texto(40, 1);
  // The two forms keep the agreement in different places, 7 characters from 150 or 6 from 41, in
  // line with the choice made for the detail records.
  const QString convenio = sete ? h.Texto(150, 7) : h.Texto(41, 6);
  // The header names the beneficiary by his branch and account, the account's digit in
  // a place of its own, beside the agreement.
  b.NomeiaContaRetorno(agencia, conta, digitoConta);
  b.NumeroArquivo = int(h.Inteiro(101, 7, 0));
  b.DataArquivo = h.Data(95, 6, ano);
  // Comes before the block below, while the beneficiary still has the data the program gave him;
  // after it, branch and account could already be those of the file.
  ValidarDadosRetorno(agencia, conta, false, QString());
  if (b.LeCedenteRetorno) {
    c.Nome = nome;
    c.SetAgencia(agencia);
    c.AgenciaDigito = digitoAgencia;
    c.SetConta(conta);
    c.ContaDigito = digitoConta;
    // The header names the agreement, never the beneficiary's code: his code stays.
    c.Convenio = convenio;
  }
  // Cleared once the header has been accepted, so a file refused above leaves the earlier titles
  // in the list.
  b.ListadeBoletos.Clear();
  // Skips the first and the last line, the file's header and trailer. With two lines or fewer the
  // loop does not run and the list stays empty.
  for (int i = 1; i < Linhas.size() - 1; ++i) {
    const TLinhaRetorno l(Linhas.at(i), arquivo, i + 1);
    // A detail starts with 1 in either form and with 7 when the agreement is the long one. Other
    // records, such as those starting with 5, are passed over.
    if (!(l.Linha().startsWith(u'1') || (sete && l.Linha().startsWith(u'7')))) continue;
    TKvTitulo* t = b.CriarTituloNaLista();
    t->SeuNumero = sete ? l.Texto(39, 25) : l.Texto(38, 25);
    t->NumeroDocumento = l.Texto(117, 10);
    const int ocorrencia = int(l.Inteiro(109, 2, 0));
    const TKvTipoOcorrencia tipo = CodOcorrenciaToTipo(ocorrencia);
    t->OcorrenciaOriginal.Tipo = tipo;
    // Kept beside the kind because the kind cannot always be turned back into the code: a code
    // without a row becomes toRetornoTipo206, and this is where the file's own code survives.
    t->OcorrenciaOriginal.CodigoLido = cnab::CodigoLido(l, 109);
    // The settlements: 5 to 8, 15 and 46. The long form stores the two characters as read, such as
    // "06", and the short one the number without its zero, "6"; the text comes from the kind in
    // both.
    if ((ocorrencia >= 5 && ocorrencia <= 8) || ocorrencia == 15 || ocorrencia == 46) {
      t->CodigoLiquidacao = sete ? l.Texto(109, 2) : QString::number(ocorrencia);
      t->CodigoLiquidacaoDescricao = TipoOcorrenciaToDescricao(tipo);
    }
    // The reason is read for occurrences 2 to 10 and stands at 87 or 81 according to the form. For
    // the others these two places are left alone and the title has no reasons.
    if (ocorrencia >= 2 && ocorrencia <= 10) {
      const int de = sete ? 87 : 81;
      // The long form takes 0 when the field is not a number, while the short one uses the strict
      // reader, which is told the field's name.
      const int motivo = sete ? int(l.Inteiro(de, 2, 0)) : int(l.InteiroEstrito(de, 2, QStringLiteral("o motivo")));
      // Code and description are added as a pair, so the two lists keep the same length and index;
      // a reason without a text still adds an empty description.
      t->MotivoRejeicaoComando.append(l.Texto(de, 2));
      t->DescricaoMotivoRejeicaoComando.append(CodMotivoRejeicaoToDescricao(tipo, motivo));
    }
    t->DataOcorrencia = l.Data(111, 6, ano);
    t->SetVencimento(l.Data(147, 6, ano));
    t->SetValorDocumento(l.Valor(153, 13));
    t->ValorIOF = l.Valor(215, 13);
    t->ValorAbatimento = l.Valor(228, 13);
    t->ValorDesconto = l.Valor(241, 13);
    t->ValorRecebido = l.Valor(254, 13);
    t->ValorMoraJuros = l.Valor(267, 13);
    t->ValorOutrosCreditos = l.Valor(280, 13);
    t->SetCarteira(l.Texto(107, 2));
    // In the long form the field runs from 64 to 80 with the agreement in its first seven places,
    // so the number starts at 71. The short form brings agreement and number together in 11
    // places, which NossoNumeroEmitido can split. Both need the larger maximum set above.
    t->SetNossoNumero(sete ? l.Texto(71, 10) : l.Texto(63, 11));
    t->ValorDespesaCobranca = l.Valor(182, 7);
    t->ValorOutrasDespesas = l.Valor(189, 13);
    // The credit date is set only when its six digits are not zero, so a title not yet credited
    // keeps its date unset.
    if (l.Inteiro(176, 6, 0) != 0) t->DataCredito = l.Data(176, 6, ano);
  }
}

// ---- CNAB 240 remittance ----

QString TKvBancoCredisis::GerarRegistroHeader240(int NumeroRemessa) {
  const TKvCedente& c = Cedente();
  // Starts the count of the file. The trailer and the record numbers of the segments come from it,
  // so a remittance that did not begin with this call would go on from the one before.
  qtdTitulos_ = 0;
  const QString inscricao = c.TipoInscricao == pJuridica ? QStringLiteral("2") : QStringLiteral("1");
  TRegistroCnab a = Registro(240, QStringLiteral("header de arquivo"));
  // Bank, document, agreement, branch and account go as numbers; an empty account digit goes as 0
  // through DigitoOuZero, since position 71 takes a digit. The remittance number written here is
  // repeated in the lot header at 184.
  a.N(1, 3, Numero, QStringLiteral("o número do banco"))
      .L(4, 7, QStringLiteral("0000"))
      .L(8, 8, QStringLiteral("0"))
      .Brancos(9, 17)
      .L(18, 18, inscricao)
      .N(19, 32, SoDigitos(c.CNPJCPF()), QStringLiteral("o CNPJ/CPF do cedente"))
      .N(33, 52, c.Convenio.trimmed(), QStringLiteral("o convênio"))
      .N(53, 57, c.Agencia().trimmed(), QStringLiteral("a agência"))
      .Brancos(58, 58)
      .N(59, 70, SoDigitos(c.Conta()), QStringLiteral("a conta"))
      .Digito(71, cnab::DigitoOuZero(c.ContaDigito), QStringLiteral("o dígito da conta"))
      .Brancos(72, 72)
      .A(73, 102, MaiusculasAZ(SemAcentos(c.Nome)))
      .A(103, 132, QStringLiteral("097CENTRALCREDI"))
      .Brancos(133, 142)
      .L(143, 143, QStringLiteral("1"))
      .Data(144, 151, Boleto().Agora(), QStringLiteral("ddmmyyyy"))
      .Data(152, 157, Boleto().Agora(), QStringLiteral("hhnnss"))
      .N(158, 163, NumeroRemessa, QStringLiteral("o número da remessa"))
      .L(164, 166, QStringLiteral("101"))
      .Brancos(167, 222)
      .L(223, 225, QStringLiteral("CSP"))
      .Brancos(226, 240);
  TRegistroCnab l = Registro(240, QStringLiteral("header de lote"));
  // Writes the opening shared by the banks' lot headers; this method goes on from position 18.
  // From there the fields are those of the file header moved one place to the right, because the
  // document has 15 places here and not 14.
  cnab::InicioHeaderLote240(l, Numero, 60);
  l.L(18, 18, inscricao)
      .N(19, 33, SoDigitos(c.CNPJCPF()), QStringLiteral("o CNPJ/CPF do cedente"))
      .N(34, 53, c.Convenio.trimmed(), QStringLiteral("o convênio"))
      .N(54, 58, c.Agencia().trimmed(), QStringLiteral("a agência"))
      .Brancos(59, 59)
      .N(60, 71, SoDigitos(c.Conta()), QStringLiteral("a conta"))
      .Digito(72, cnab::DigitoOuZero(c.ContaDigito), QStringLiteral("o dígito da conta"))
      .Brancos(73, 73)
      .A(74, 103, c.Nome)
      .Brancos(104, 183)
      .N(184, 191, NumeroRemessa, QStringLiteral("o número da remessa"))
      .Data(192, 199, Boleto().Agora(), QStringLiteral("ddmmyyyy"))
      .Brancos(200, 240);
  // Both headers go back in one string, separated by a line break and with none at the end.
  return a.Texto() + QStringLiteral("\r\n") + l.Texto();
}

QString TKvBancoCredisis::GerarRegistroTransacao240(const TKvTitulo& Titulo) {
  const TKvCedente& c = Cedente();
  const TKvSacado& s = Titulo.Sacado;
  const QString movimento = cnab::CodigoMovimento(kRemessaCredisis240, Titulo.OcorrenciaOriginal.Tipo);
  // Three segments a slip, numbered on through the lot: the first slip has 1, 2 and 3, the second
  // 4, 5 and 6.
  const int registro = 3 * qtdTitulos_ + 1;
  const TDateTime vencimento = Titulo.Vencimento();
  // The same twenty places go into segment P at 38 and into segment Q at 213, so they are built
  // once; a title without digits in its number is refused here.
  const QString nosso = MontarCampoNossoNumero(Titulo);
  TRegistroCnab p = Registro(240, QStringLiteral("segmento P"), &Titulo);
  // Called before the record is filled: a kind of emission without a code refuses the title at
  // once.
  const QString emissao = emissaoCredisis(p, 61, 62, c.ResponEmissao);
  // Code 3 stands when there is no protest date. With one, the code tells how its days are
  // counted, 2 for working days and 1 otherwise.
  QString protesto = QStringLiteral("3");
  if (Titulo.DataProtesto() > 0)
    protesto = Titulo.TipoDiasProtesto == diUteis ? QStringLiteral("2") : QStringLiteral("1");
  // The flags keep code, date and value in agreement: without interest the code is 3, the date 0
  // and the value empty, so a date left in the title is not sent alone.
  const bool juros = Titulo.ValorMoraJuros > 0;
  const bool desconto = Titulo.ValorDesconto > 0;
  cnab::InicioSegmento240(p, Numero, registro, QStringLiteral("P"), movimento);
  // Interest and discount take 13 places each, followed by two fixed zeros that fill the field to
  // 15: an interest of 1.50 is 0000000000150 and then 00. The discount code is 0 without a
  // discount, 1 with a limit date and 3 without one.
  p.N(18, 22, c.Agencia().trimmed(), QStringLiteral("a agência"))
      .Brancos(23, 23)
      .N(24, 35, c.Conta().trimmed(), QStringLiteral("a conta"))
      .Digito(36, cnab::DigitoOuZero(c.ContaDigito), QStringLiteral("o dígito da conta"))
      .Brancos(37, 37)
      .A(38, 57, nosso)
      .L(58, 59, QStringLiteral("11"))
      .Brancos(60, 60)
      .L(61, 62, emissao)
      .A(63, 77, Titulo.NumeroDocumento)
      .Data(78, 85, vencimento, QStringLiteral("ddmmyyyy"))
      .Valor(86, 100, Titulo.ValorDocumento(), QStringLiteral("o valor do documento"))
      .N(101, 105, c.Agencia().trimmed(), QStringLiteral("a agência"))
      .Brancos(106, 106)
      .A(107, 108, cnab::EspecieNoCampo(p, 107, especieCredisis(Titulo.EspecieDoc, true)))
      .L(109, 109, Titulo.Aceite == atSim ? QStringLiteral("A") : QStringLiteral("N"))
      .Data(110, 117, Titulo.DataDocumento, QStringLiteral("ddmmyyyy"))
      .L(118, 118, juros ? QStringLiteral("1") : QStringLiteral("3"))
      .Data(119, 126, juros && Titulo.DataMoraJuros > 0 ? Titulo.DataMoraJuros : 0, QStringLiteral("ddmmyyyy"))
      .Valor(127, 139, juros ? Titulo.ValorMoraJuros : Currency(), QStringLiteral("os juros"))
      .L(140, 141, QStringLiteral("00"))
      .L(142, 142,
         !desconto                 ? QStringLiteral("0")
         : Titulo.DataDesconto > 0 ? QStringLiteral("1")
                                   : QStringLiteral("3"))
      .Data(143, 150, desconto && Titulo.DataDesconto > 0 ? Titulo.DataDesconto : 0, QStringLiteral("ddmmyyyy"))
      .Valor(151, 163, desconto ? Titulo.ValorDesconto : Currency(), QStringLiteral("o desconto"))
      .L(164, 165, QStringLiteral("00"))
      .Brancos(166, 195)
      .A(196, 220, Titulo.SeuNumero)
      .L(221, 221, protesto)
      .N(222, 223, Titulo.DataProtesto() > vencimento ? DiasEntre(vencimento, Titulo.DataProtesto()) : 0,
         QStringLiteral("os dias de protesto"))
      .Brancos(224, 227)
      .L(228, 229, QStringLiteral("09"))
      .Brancos(230, 240);

  TRegistroCnab q = Registro(240, QStringLiteral("segmento Q"), &Titulo);
  // Filled to eight digits before it is split into five and three. Without the filling, 1310100
  // would be split as 13101 and 00, while 01310100 gives 01310 and 100.
  const QString cep = PreencheEsquerda(cnab::CepDigitos(q, 129, 136, s.CEP, QStringLiteral("o CEP do pagador")), 8);
  cnab::InicioSegmento240(q, Numero, registro + 1, QStringLiteral("Q"), movimento);
  q.L(18, 18, s.Pessoa == pJuridica ? QStringLiteral("2") : QStringLiteral("1"))
      .N(19, 33, SoDigitos(s.CNPJCPF), QStringLiteral("o CNPJ/CPF do pagador"))
      .A(34, 73, s.NomeSacado)
      .A(74, 113, s.Logradouro + u' ' + s.Numero + u' ' + s.Complemento)
      .A(114, 128, s.Bairro)
      .N(129, 133, cep.left(5), QStringLiteral("o CEP do pagador"))
      .N(134, 136, cep.mid(5), QStringLiteral("o sufixo do CEP do pagador"))
      .A(137, 151, s.Cidade)
      .A(152, 153, s.UF)
      .Brancos(154, 209)
      .L(210, 212, QStringLiteral("097"))
      .A(213, 232, nosso)
      .Brancos(233, 240);

  // Segment R is built even when the title has neither a fine nor a second discount, because the
  // numbering and the trailer count three records for each slip.
  const bool multa = Titulo.PercentualMulta > 0;
  const QString desconto2 = TipoDescontoToString(Titulo.TipoDesconto2);
  TRegistroCnab r = Registro(240, QStringLiteral("segmento R"), &Titulo);
  cnab::InicioSegmento240(r, Numero, registro + 2, QStringLiteral("R"), movimento);
  // The code "0" means no second discount, and the date is then passed as 0 even if the title
  // holds one.
  r.L(18, 18, desconto2).Data(19, 26, desconto2 == u"0" ? 0 : Titulo.DataDesconto2, QStringLiteral("ddmmyyyy"));
  if (Titulo.ValorDesconto2 > 0) r.Valor(27, 41, Titulo.ValorDesconto2, QStringLiteral("o segundo desconto"));
  else r.Brancos(27, 41);
  r.L(42, 42, QStringLiteral("0")).Brancos(43, 65).L(66, 66, multa ? QStringLiteral("2") : QStringLiteral("1"));
  // The fine's date goes with its code: without a fine the code in 66 is 1 and the eight places of
  // the date are blank, not zeros.
  if (multa) r.Data(67, 74, Titulo.DataMoraJuros, QStringLiteral("ddmmyyyy"));
  else r.Brancos(67, 74);
  // As in CNAB 400, the percentage is the cents it makes on 100: 2% gives 200, written as
  // 0000000000200 and followed by two fixed zeros.
  r.N(75, 87, multa ? CentavosDoPercentual(Currency(100), Titulo.PercentualMulta) : 0, QStringLiteral("a multa"))
      .L(88, 89, QStringLiteral("00"))
      .Brancos(90, 99)
      .A(100, 139, Titulo.Instrucao1)
      .A(140, 179, Titulo.Instrucao2)
      .Brancos(180, 240);
  // Raised after the three segments are filled, since registro was worked out from the slips
  // before this one. A title refused while they were being filled is not counted.
  ++qtdTitulos_;
  return p.Texto() + QStringLiteral("\r\n") + q.Texto() + QStringLiteral("\r\n") + r.Texto();
}

QString TKvBancoCredisis::GerarRegistroTrailler240(const QStringList&) {
  TRegistroCnab l = Registro(240, QStringLiteral("trailer de lote"));
  // Three records a slip plus the header and trailer of the lot, and two more for the file: 2
  // slips give 8 here and 10 in the file trailer. The list passed in is not used, so the count
  // kept by the object must be right.
  cnab::InicioTrailerLote240(l, Numero, 3 * qtdTitulos_ + 2);
  l.L(24, 29, QStringLiteral("000000")).Zeros(30, 46).Brancos(47, 240);
  TRegistroCnab a = Registro(240, QStringLiteral("trailer de arquivo"));
  cnab::InicioTrailerArquivo240(a, Numero, 3 * qtdTitulos_ + 4);
  a.Brancos(30, 240);
  return l.Texto() + QStringLiteral("\r\n") + a.Texto();
}

// ---- CNAB 240 return ----

void TKvBancoCredisis::LerRetorno240(const QStringList& Linhas) {
  TKvBoleto& b = Boleto();
  TKvCedente& c = b.Cedente;
  const ArquivoRetorno arquivo = NomeArquivoRetorno();
  const int ano = AnoAtual();
  const TLinhaRetorno h(Linhas.at(0), arquivo, 1);
  // In this layout the bank number is in positions 1 to 3. A field that is not a number gives -1
  // and the file is refused, before the component's data are touched.
  if (h.Inteiro(1, 3, -1) != Numero)
    throw EKvBoletoRecusa(b.NomeArqRetorno + QStringLiteral("não é um arquivo de retorno do ") + Nome);
  b.DataArquivo = h.Data(144, 8, ano);
  b.NumeroArquivo = int(h.Inteiro(158, 6, 0));
  const QString nome = h.Aparado(73, 30);
  const QString documento = SoDigitos(h.Texto(19, 14));
  const QString convenio = SemZerosEsquerda(h.Texto(33, 9)).trimmed();
  // The file header names the beneficiary by his branch and account, the account's
  // digit in a place of its own, beside the agreement.
  b.NomeiaContaRetorno(h.Aparado(53, 5), h.Aparado(59, 12), h.Aparado(71, 1));
  // When the beneficiary is not to be read from the file, his document must be that of the header.
  // Both sides are reduced to digits, so dots and bars in the registered one make no difference.
  // When he is to be read, the comparison is left out because his data are replaced below.
  if (!b.LeCedenteRetorno && documento != SoDigitos(c.CNPJCPF()))
    throw EKvBoletoRecusa(QStringLiteral("CNPJ\\CPF do arquivo inválido"));
  c.TipoInscricao = h.Inteiro(18, 1, 0) == 1 ? pFisica : pJuridica;
  if (b.LeCedenteRetorno) {
    c.Nome = nome;
    c.SetCNPJCPF(documento);
    c.Convenio = convenio;
    c.SetAgencia(h.Aparado(53, 5));
    c.AgenciaDigito = h.Aparado(58, 1);
    c.SetConta(h.Aparado(59, 12));
    c.ContaDigito = h.Aparado(71, 1);
  }
  // Comes after both refusals, so a file of another bank or beneficiary leaves the titles already
  // in the list.
  b.ListadeBoletos.Clear();
  // Points to the title of the last segment T, which the segment U after it completes. While it is
  // null a segment U is passed over.
  TKvTitulo* t = nullptr;
  for (int i = 1; i < Linhas.size() - 1; ++i) {
    const TLinhaRetorno l(Linhas.at(i), arquivo, i + 1);
    // Only details, type 3 in position 8, are of interest; the headers and trailers of lots are
    // skipped here, and those of the file by the limits of the loop.
    if (l.Texto(8, 1) != u"3") continue;
    const QString segmento = l.Texto(14, 1);
    if (segmento == u"T") {
      t = b.CriarTituloNaLista();
      t->SeuNumero = l.Texto(106, 25);
      t->NumeroDocumento = l.Texto(59, 15);
      t->SetCarteira(l.Texto(58, 1));
      // A date of eight zeros is left unset rather than read as a date; the two dates of segment U
      // get the same test.
      if (l.Texto(74, 8) != u"00000000") t->SetVencimento(l.Data(74, 8, ano));
      t->SetValorDocumento(l.Valor(82, 15));
      // The last six of the twenty places from 38 to 57, which is where MontarCampoNossoNumero
      // puts the number, in its places 15 to 20. Bank, digit, branch and agreement in front of it
      // are left out.
      t->SetNossoNumero(l.Texto(52, 6));
      t->ValorDespesaCobranca = l.Valor(199, 15);
      // The kind follows the remittance layout of the component, which must be CNAB 240 while this
      // file is read.
      const TKvTipoOcorrencia tipo = CodOcorrenciaToTipo(int(l.Inteiro(16, 2, 0)));
      t->OcorrenciaOriginal.Tipo = tipo;
      t->OcorrenciaOriginal.CodigoLido = cnab::CodigoLido(l, 16);
      cnab::LeMotivosT(*this, l, *t, 214);
      // Comes after the own number has been set, because that is what replaces a blank document
      // number.
      if (t->NumeroDocumento.trimmed().isEmpty()) t->NumeroDocumento = t->NossoNumero();
    } else if (segmento == u"U" && t) {
      // Adds the amounts to the title opened by segment T. No title is created here, so the order
      // of the lines in the file is what joins the two segments.
      t->ValorIOF = l.Valor(63, 15);
      t->ValorAbatimento = l.Valor(48, 15);
      t->ValorDesconto = l.Valor(33, 15);
      t->ValorMoraJuros = l.Valor(18, 15);
      t->ValorOutrosCreditos = l.Valor(123, 15);
      t->ValorOutrasDespesas = l.Valor(108, 15);
      t->ValorRecebido = l.Valor(78, 15);
      if (l.Texto(138, 8) != u"00000000") t->DataOcorrencia = l.Data(138, 8, ano);
      if (l.Texto(146, 8) != u"00000000") t->DataCredito = l.Data(146, 8, ano);
    }
  }
}

// The file header's document, agreement, branch and account.
QList<TKvBancoClass::CampoBeneficiario240> TKvBancoCredisis::BeneficiarioRetorno240(const QString&) {
  // Start and length of each field, the same places from which LerRetorno240 takes them out of the
  // file header; a change in one has to be made in the other.
  return {CampoDoHeaderDeArquivo(QStringLiteral("o CNPJ/CPF"), 19, 14), CampoDoHeaderDeArquivo(QStringLiteral("o convênio"), 33, 9), CampoDoHeaderDeArquivo(QStringLiteral("a agência"), 53, 5), CampoDoHeaderDeArquivo(QStringLiteral("a conta"), 59, 12)};
}

}  // namespace kvboleto
