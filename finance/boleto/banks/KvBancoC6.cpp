/*
 * Writes the CNAB 400 remittance of the bank numbered 336 and translates the codes of its return
 * files into kinds and texts. The header goes first into the Remessa list; each title then appends
 * a detail and, when it has enough message lines, a message record, with numbers taken from the
 * length of that list. The free field of the bar code and the printed own number are built from
 * the wallet and the number of the title. Constant tables drive the code lookups, and a fixed
 * fallback answers for a code without a row.
 */
#include "finance/boleto/banks/KvBancoC6.h"

#include <cmath>

#include "finance/boleto/KvBanco.h"
#include "finance/boleto/KvBoleto.h"
#include "finance/boleto/KvRegistroCnab.h"
#include "finance/boleto/banks/KvCnabBancos.h"
#include "platform/KvSysUtils.h"

namespace kvboleto {

namespace {

using cnab::CodigoTipo;
using cnab::TextoCodigo;

// Return codes and their kinds, searched by code in CodOcorrenciaToTipo and by kind in
// TipoOcorrenciaToCod. No code and no kind is repeated, so 6 gives toRetornoLiquidacaoNormal and
// that kind leads back to 6; a second row with the same kind would make the way back ambiguous. A
// new row needs its text in kDescricoesC6 as well. Numbers such as 11, 18 and 22 have no row and
// get the fallback kind.
const CodigoTipo kOcorrenciasC6[] = {
    {2, toRetornoEntradaConfirmada},
    {3, toRetornoEntradaRejeitada},
    {4, toRetornoAlteracaoDadosNovaEntradaAlteracaoExclusaoDados},
    {5, toRetornoAlteracaoDadosBaixa},
    {6, toRetornoLiquidacaoNormal},
    {7, toRetornoLiquidacaoAposBaixaTituloNaoRegistrado},
    {8, toRetornoLiquidacaoCartorio},
    {9, toRetornoBaixaSimples},
    {10, toRetornoBaixadoAutomaticamenteArquivo},
    {12, toRetornoAbatimentoConcedido},
    {13, toRetornoAbatimentoCancelado},
    {14, toRetornoVencimentoAlterado},
    {15, toRetornoBaixaRejeitada},
    {16, toRetornoInstrucaoRejeitada},
    {17, oc14::toRetornoAlteracaoOutrosDadosRejeitada},
    {19, toRetornoConfirmacaoRecebimentoInstrucaoProtesto},
    {20, toRetornoConfirmacaoRecebimentoInstrucaoSustacaoProtesto},
    {21, toRetornoConfirmaRecebimentoOrdemNaoProtestar},
    {23, toRetornoEntradaTituloCartorio},
    {32, toRetornoProtestadoBaixado},
    {35, toRetornoAlegacoesSacado},
    {36, toRetornoCustasEdital},
    {37, toRetornoCustasSustacaoJudicial},
    {38, toRetornoTituloSustadoJudicialmente},
    {65, toRetornoTipo122},
    {69, toRetornoTituloPagoChequeDevolvido},
    {71, toRetornoTipo169},
    {75, toRetornoLiquidacaoParcial},
    {90, toRetornoRetiradaCartorioManutencaoCarteira},
    {95, toRetornoConfirmacaoAltOutrosDados},
    {96, toRetornoTarifaExtratoPosicao},
    {97, toRetornoDespesasSustacaoProtesto},
    {98, toRetornoDespesasProtesto},
    {99, toRetornoCustasProtesto},
};

// Texts by return code, for the same codes as kOcorrenciasC6. The wording can differ from the name
// of the kind: code 90 maps to toRetornoRetiradaCartorioManutencaoCarteira but reads as a refused
// protest instruction, which is also what its reasons 9108 to 9110 speak of. Each text repeats its
// number, so a changed code has to be changed in both columns.
const TextoCodigo kDescricoesC6[] = {
    {2, u"02-Entrada Confirmada"},
    {3, u"03-Entrada Rejeitada"},
    {4, u"04-Alteração de Dados (Entrada)"},
    {5, u"05-Alteração de Dados (Baixa)"},
    {6, u"06-Liquidação Normal"},
    {7, u"07-Liquidação após Baixa"},
    {8, u"08-Liquidação em Cartório"},
    {9, u"09-Baixa Simples"},
    {10, u"10-Baixa comandada do cliente arquivo"},
    {12, u"12-Abatimento Concedido"},
    {13, u"13-Abatimento Cancelado"},
    {14, u"14-Vencimento Alterado"},
    {15, u"15-Baixa rejeitada"},
    {16, u"16-Instrução rejeitada"},
    {17, u"17-Alterações de dados rejeitados"},
    {19, u"19-Confirma instrução de protesto"},
    {20, u"20-Confirma instruão de sustação de protesto"},
    {21, u"21-Confirma instrução de não protestar"},
    {23, u"23-Protesto enviado a cartório"},
    {32, u"32-Baixa por ter sido protestado"},
    {35, u"35-Alegações do sacado"},
    {36, u"36-Custas de Edital"},
    {37, u"37-Custas de sustação judicial"},
    {38, u"38-Título sustado judicialmente"},
    {65, u"65-Pagamento com Cheque - Aguardando compensação"},
    {69, u"69-Cancelamento de Liquidação por Cheque Devolvido"},
    {71, u"71-Protesto cancelado pelo Cartório"},
    {75, u"75-Pagamento Parcial"},
    {90, u"90-Instrução de Protesto Rejeitada"},
    {95, u"95-Troca Uso Empresa"},
    {96, u"96-Emissão Extrato Mov. Carteira"},
    {97, u"97-Tarifa de sustação de protesto"},
    {98, u"98-Tarifa de protesto"},
    {99, u"99-Custas de protesto"},
};

// Remittance codes are numbered apart from the return ones: 6 asks for a new due date here and
// reports a settlement in kOcorrenciasC6. Registration has no row; CodOcorrenciaToTipoRemessa
// supplies it when nothing matches. The rows are not in ascending order, so a search that relied
// on sorted codes would miss some.
const CodigoTipo kRemessaC6[] = {
    {2, toRemessaBaixar},
    {4, toRemessaConcederAbatimento},
    {5, toRemessaCancelarAbatimento},
    {6, toRemessaAlterarVencimento},
    {9, toRemessaProtestar},
    {18, toRemessaSustarProtestoBaixarTitulo},
    {19, toRemessaSustarProtestoManterCarteira},
    {31, oc14::toRemessaAlterarOutrosDados},
    {7, toRemessaTipo25},
    {10, toRemessaTipo26},
    {34, toRemessaTipo28},
    {90, toRemessaTipo33},
};

// The reasons the bank gives for an occurrence kind, then those of any kind.
const struct {
  // The kind under which the reason applies. A number can recur under several kinds, as 9105 does
  // for normal and for partial settlement, so kind and number together identify a row. The search
  // stops at the first match, which makes a repeated pair unreachable.
  TKvTipoOcorrencia tipo;
  // The same number that opens the text, with 0 written there as "0000". It is compared as an
  // integer, so leading zeros in the file do not matter.
  int codigo;
  // Points to a null-terminated UTF-16 literal that lasts as long as the program; fromUtf16 relies
  // on that terminator and copies the text into the QString returned.
  const char16_t* texto;
} kMotivosDoTipoC6[] = {
    {toRetornoBaixadoAutomaticamenteArquivo, 0, u"0000-Baixa comandada cliente arquivo"},
    {toRetornoTituloSustadoJudicialmente, 0, u"0000-Título sustado judicialmente"},
    {toRetornoAlegacoesSacado, 9238, u"9238-Pagador Rejeita Boleto"},
    {toRetornoAlegacoesSacado, 9239, u"9239-Pagador Aceita Boleto"},
    {oc14::toRetornoAlteracaoOutrosDadosRejeitada, 9052, u"9052-Data de desconto 2 inválida"},
    {oc14::toRetornoAlteracaoOutrosDadosRejeitada, 9104, u"9104-Impedido pela legislação vigente"},
    {oc14::toRetornoAlteracaoOutrosDadosRejeitada, 9113,
     u"9113-Não permitimos troca de carteira no evento de Alteração de Outros Dados"},
    {oc14::toRetornoAlteracaoOutrosDadosRejeitada, 9114,
     u"9114-Não permitimos troca de tipo titulo no evento de alteração de outros dados"},
    {oc14::toRetornoAlteracaoOutrosDadosRejeitada, 9230, u"9230-Valor desconto 2 inválido"},
    {oc14::toRetornoAlteracaoOutrosDadosRejeitada, 9250,
     u"9250-Tipo de autorização para recebimento de valor divergente inválido"},
    {oc14::toRetornoAlteracaoOutrosDadosRejeitada, 9251, u"9251-Indicativo Tipo de valor ou percentual inválido"},
    {oc14::toRetornoAlteracaoOutrosDadosRejeitada, 9252, u"9252-Quantidade de pagamento parcial inválido"},
    {oc14::toRetornoAlteracaoOutrosDadosRejeitada, 9253,
     u"9253-Quantidade de pagamento parcial inválido, somente é permitido um valor maior ou igual a quantidade de "
     u"pagamentos já recebido"},
    {oc14::toRetornoAlteracaoOutrosDadosRejeitada, 9254, u"9254-Mínimo não aceito para o título"},
    {oc14::toRetornoAlteracaoOutrosDadosRejeitada, 9255, u"9255-Máximo não aceito para o título"},
    {oc14::toRetornoAlteracaoOutrosDadosRejeitada, 9258, u"9258-Data de desconto 3 inválida"},
    {oc14::toRetornoAlteracaoOutrosDadosRejeitada, 9259, u"9259-Valor desconto 3 inválido"},
    {oc14::toRetornoAlteracaoOutrosDadosRejeitada, 9260,
     u"9260-Mínimo é obrigatório quando informado o tipo valor ou percentual"},
    {oc14::toRetornoAlteracaoOutrosDadosRejeitada, 9261,
     u"9261-Tipo de autorização de recebimento de valor divergente não permitio para tipo de título 31"},
    {oc14::toRetornoAlteracaoOutrosDadosRejeitada, 9262,
     u"9262-Para especie de título diferente de fatura de cartão de crédito não é possível informar o tipo aceita "
     u"qualquer valor com range mínimo e máximo  preenchido"},
    {oc14::toRetornoAlteracaoOutrosDadosRejeitada, 9263,
     u"9263-Mínimo e Máximo tem que ser informado para o tipo de autorização de valor divergente igual a 2"},
    {oc14::toRetornoAlteracaoOutrosDadosRejeitada, 9264,
     u"9264-Mínimo e Máximo não devem ser informados para o tipo de autorização de valor divergente igual a 3"},
    {oc14::toRetornoAlteracaoOutrosDadosRejeitada, 9265,
     u"9265-Mínimo deve ser informado e Máximo não pode ser informado para o tipo de autorização de valor divergente "
     u"igual a 4"},
    {oc14::toRetornoAlteracaoOutrosDadosRejeitada, 9266,
     u"9266-Valor não permitido para tipo de título fatura de cartão de crédito"},
    {oc14::toRetornoAlteracaoOutrosDadosRejeitada, 9267,
     u"9267-Não é permitido ter juros, multa, abatimento, desconto ou protesto tipo de título fatura de cartão de "
     u"crédito"},
    {toRetornoProtestadoBaixado, 9203, u"9203-Baixa protestado"},
    {toRetornoBaixaSimples, 9202, u"9202-Baixa decurso prazo - banco"},
    {toRetornoBaixaSimples, 9237, u"9237-Baixa por outros motivos"},
    {toRetornoCustasEdital, 9207, u"9207-Custas de edital"},
    {toRetornoCustasProtesto, 9206, u"9206-Custas de protesto"},
    {toRetornoCustasSustacaoJudicial, 9208, u"9208-Custas de sustação de protesto"},
    {toRetornoDespesasProtesto, 9205, u"9205-Tarifa de protesto"},
    {toRetornoDespesasSustacaoProtesto, 9204, u"9204-Tarifa de sustacao de protesto"},
    {toRetornoRetiradaCartorioManutencaoCarteira, 9108, u"9108-Título pertence a uma espécie que não pode ser protestada"},
    {toRetornoRetiradaCartorioManutencaoCarteira, 9109,
     u"9109-Protesto não permitido para título com moeda diferente de real"},
    {toRetornoRetiradaCartorioManutencaoCarteira, 9110, u"9110-Cep do sacado não atendido pelos cartórios cadastrados"},
    {toRetornoLiquidacaoNormal, 9105, u"9105-Crédito retido"},
    {toRetornoLiquidacaoNormal, 9210, u"9210-Liquidação em cheque"},
    {toRetornoLiquidacaoNormal, 9216, u"9216-Liquidação no guichê de caixa em dinheiro"},
    {toRetornoLiquidacaoNormal, 9217, u"9217-Liquidação em banco correspondente"},
    {toRetornoLiquidacaoNormal, 9218, u"9218-Liquidação por compensação eletrônica"},
    {toRetornoLiquidacaoNormal, 9219, u"9219-Liquidação por conta"},
    {toRetornoLiquidacaoNormal, 9223, u"9223-Liquidação por STR"},
    {toRetornoLiquidacaoCartorio, 9201, u"9201-Liquidação em cartório"},
    {toRetornoLiquidacaoParcial, 9105, u"9105-Crédito retido"},
    {toRetornoLiquidacaoParcial, 9216, u"9216-Liquidação no guichê de caixa em dinheiro"},
    {toRetornoLiquidacaoParcial, 9217, u"9217-Liquidação em banco correspondente"},
    {toRetornoLiquidacaoParcial, 9218, u"9218-Liquidação por compensação eletrônica"},
    {toRetornoLiquidacaoParcial, 9219, u"9219-Liquidação por conta"},
    {toRetornoLiquidacaoParcial, 9223, u"9223-Liquidação por STR"},
    {toRetornoEntradaRejeitada, 9000, u"9000-Data vencimento menor que o prazo de aceitação do título"},
    {toRetornoEntradaRejeitada, 9001, u"9001-Sacado bloqueado por atraso"},
    {toRetornoEntradaRejeitada, 9002, u"9002-Registro opcional inválido"},
    {toRetornoEntradaRejeitada, 9003, u"9003-Cep sem praça de cobrança"},
    {toRetornoEntradaRejeitada, 9004, u"9004-Prazo insuficiente para cobrança do título"},
    {toRetornoEntradaRejeitada, 9005, u"9005-Campo numérico inválido"},
    {toRetornoEntradaRejeitada, 9006, u"9006-Campo texto inválido"},
    {toRetornoEntradaRejeitada, 9007, u"9007-Campo tipo data inválido"},
    {toRetornoEntradaRejeitada, 9008, u"9008-Caractere inválido"},
    {toRetornoEntradaRejeitada, 9009, u"9009-Cpf/Cnpj do sacado e emitente devem ser diferentes"},
    {toRetornoEntradaRejeitada, 9010, u"9010-Data vencimento menor que a data de emissão"},
    {toRetornoEntradaRejeitada, 9011, u"9011-Data emissão maior que a data atual"},
    {toRetornoEntradaRejeitada, 9012, u"9012-Uf sacado inválido"},
    {toRetornoEntradaRejeitada, 9013, u"9013-Uf emitente inválido"},
    {toRetornoEntradaRejeitada, 9014, u"9014-Campo obrigatório não preenchido"},
    {toRetornoEntradaRejeitada, 9015, u"9015-Cpf do sacado inválido"},
    {toRetornoEntradaRejeitada, 9016, u"9016-Cnpj do sacado inválido"},
    {toRetornoEntradaRejeitada, 9017,
     u"9017-O nome do sacado enviado não confere com o nome do sacado cadastrado no sistema para este Cnpj/Cpf"},
    {toRetornoEntradaRejeitada, 9018, u"9018-Tipo do sacado inválido"},
    {toRetornoEntradaRejeitada, 9019, u"9019-O sacado está bloqueado"},
    {toRetornoEntradaRejeitada, 9020, u"9020-O endereço do sacado esta com o tamanho esta maior que o permitido"},
    {toRetornoEntradaRejeitada, 9021, u"9021-Digito do nosso numero inválido"},
    {toRetornoEntradaRejeitada, 9022, u"9022-Não existe faixa cadastrada para o banco e a conta"},
    {toRetornoEntradaRejeitada, 9023, u"9023-O nosso numero esta fora da faixa cadastrada para o cedente"},
    {toRetornoEntradaRejeitada, 9052, u"9052-Data de desconto 2 inválida"},
    {toRetornoEntradaRejeitada, 9081, u"9081-Prazo insuficiente para cobrança do título neste Cep"},
    {toRetornoEntradaRejeitada, 9084, u"9084-Seu número do registro opcional diferente da linha do registro do título"},
    {toRetornoEntradaRejeitada, 9085,
     u"9085-Data de vencimento do registro opcional diferente da linha do registro do título"},
    {toRetornoEntradaRejeitada, 9086,
     u"9086-Valor do título no vencimento do registro opcional diferente da linha do registro do título"},
    {toRetornoEntradaRejeitada, 9087,
     u"9087-Os títulos de carteira de cobrança direta só podem ser enviados para contas de cobrnaça direta. acao: "
     u"confira a carteira e a conta cobrança que está sendo enviada/atribuida ao título"},
    {toRetornoEntradaRejeitada, 9089, u"9089-Código cmc7 invalido"},
    {toRetornoEntradaRejeitada, 9090, u"9090-Entrada - nosso número já está sendo utilizado para mesmo banco/conta"},
    {toRetornoEntradaRejeitada, 9091, u"9091-Cep do sacado não pertence ao estado da federação (Uf) informado"},
    {toRetornoEntradaRejeitada, 9092, u"9092-Tipo de multa inválido"},
    {toRetornoEntradaRejeitada, 9093, u"9093-Registro opcional de emitente inválido"},
    {toRetornoEntradaRejeitada, 9097,
     u"9097-O campo Nosso Número não foi informado ou não foi possivel identificar o titulo"},
    {toRetornoEntradaRejeitada, 9098, u"9098-Foi encontrado mais de um título para esse nosso número"},
    {toRetornoEntradaRejeitada, 9099,
     u"9099-Preencha o campo de \"conta de cobrança\" no cadastro de carteira por cedente"},
    {toRetornoEntradaRejeitada, 9100,
     u"9100-Título possui registro opcional de emitente e a sua configuração não permite envio de títulos de "
     u"terceiros"},
    {toRetornoEntradaRejeitada, 9101, u"9101-Título possui emitente, porém seus dados não foram informados"},
    {toRetornoEntradaRejeitada, 9103,
     u"9103-Ja existe titulo em aberto cadastrado para este cedente/seu numero/data vencimento/valor e emitente"},
    {toRetornoEntradaRejeitada, 9104, u"9104-Impedido pela legislação vigente"},
    {toRetornoEntradaRejeitada, 9106, u"9106-Nosso numero nao informado"},
    {toRetornoEntradaRejeitada, 9230, u"9230-Valor desconto 2 inválido"},
    {toRetornoEntradaRejeitada, 9232, u"9232-Sacado pertence a empresa do grupo (coligada)"},
    {toRetornoEntradaRejeitada, 9233, u"9233-Por solicitação da diretoria de crédito/comercial"},
    {toRetornoEntradaRejeitada, 9234, u"9234-Inexistência de relação com o cedente"},
    {toRetornoEntradaRejeitada, 9235, u"9235-Outros"},
    {toRetornoEntradaRejeitada, 9236, u"9236-Recusado - Outros Motivos"},
    {toRetornoEntradaRejeitada, 9240, u"9240-Data multa menor que data de vencimento do título"},
    {toRetornoEntradaRejeitada, 9250, u"9250-Tipo de autorização para recebimento de valor divergente inválido"},
    {toRetornoEntradaRejeitada, 9251, u"9251-Indicativo Tipo de valor ou percentual inválido"},
    {toRetornoEntradaRejeitada, 9252, u"9252-Quantidade de pagamento parcial inválido"},
    {toRetornoEntradaRejeitada, 9254, u"9254-Mínimo não aceito para o título"},
    {toRetornoEntradaRejeitada, 9255, u"9255-Máximo não aceito para o título"},
    {toRetornoEntradaRejeitada, 9258, u"9258-Data de desconto 3 inválida"},
    {toRetornoEntradaRejeitada, 9259, u"9259-Valor desconto 3 inválido"},
    {toRetornoEntradaRejeitada, 9260, u"9260-Mínimo é obrigatório quando informado o tipo valor ou percentual"},
    {toRetornoEntradaRejeitada, 9261,
     u"9261-Tipo de autorização de recebimento de valor divergente não permitio para tipo de título 31"},
    {toRetornoEntradaRejeitada, 9262,
     u"9262-Para especie de título diferente de fatura de cartão de crédito não é possível informar o tipo aceita "
     u"qualquer valor com range mínimo e máximo  preenchido"},
    {toRetornoEntradaRejeitada, 9263,
     u"9263-Mínimo e Máximo tem que ser informado para o tipo de autorização de valor divergente igual a 2"},
    {toRetornoEntradaRejeitada, 9264,
     u"9264-Mínimo e Máximo não devem ser informados para o tipo de autorização de valor divergente igual a 3"},
    {toRetornoEntradaRejeitada, 9265,
     u"9265-Mínimo deve ser informado e Máximo não pode ser informado para o tipo de autorização de valor divergente "
     u"igual a 4"},
    {toRetornoEntradaRejeitada, 9266, u"9266-Valor não permitido para tipo de título fatura de cartão de crédito"},
    {toRetornoEntradaRejeitada, 9267,
     u"9267-Não é permitido ter juros, multa, abatimento, desconto ou protesto tipo de título fatura de cartão de "
     u"crédito"},
    {toRetornoEntradaRejeitada, 9999, u"9999-Cep do sacado inválido"},
    {toRetornoTarifaExtratoPosicao, 9213, u"9213-Tarifa de manutenção de título vencido"},
    {toRetornoTarifaExtratoPosicao, 9222, u"9222-Emissão extrato mov. carteira"},
};

// Reasons looked up by number alone, once kMotivosDoTipoC6 has no row for the kind. 9052 is in
// both tables: with toRetornoEntradaRejeitada it reads "Data de desconto 2 inválida", while with
// toRetornoInstrucaoRejeitada it falls through to "Data de desconto inválida" here. A row added to
// the other table therefore overrides this text for its own kind and leaves the rest as they are.
const TextoCodigo kMotivosGeraisC6[] = {
    {9024, u"9024-Identificação do título inválida"},
    {9025, u"9025-Ocorrência não permitida pois o título esta baixado"},
    {9026, u"9026-Ocorrência não permitida pois o título esta liquidado"},
    {9027, u"9027-Ocorrência não permitida pois o título esta em protesto"},
    {9028, u"9028-Não é permitida alteração de vencimento para carteira de desconto"},
    {9029, u"9029-Situação do título inválida"},
    {9030, u"9030-Não foi possível conceder o abatimento"},
    {9031, u"9031-Não existe abatimento a ser cancelado"},
    {9032, u"9032-Não foi possível prorrogar a data de vencimento do título"},
    {9033, u"9033-Evento não permitido para situação do título"},
    {9034, u"9034-Evento não permitido para cheques"},
    {9035, u"9035-O código do registro esta diferente de 1"},
    {9036, u"9036-Agência inválida"},
    {9037, u"9037-Número da Conta Corrente para depósito Inválido"},
    {9038,
     u"9038-O Cnpj do cedente passado para o arquivo não confere com o Cnpj do cedente cadastrado para o arquivo"},
    {9040, u"9040-Cnpj do cedente não encontrado no cadastro"},
    {9041, u"9041-Tipo do emitente inválido"},
    {9042, u"9042-Cnpj do emitente inválido"},
    {9045,
     u"9045-Campo nosso numero deve ter um valor de, no máximo , 10 digitos quando a carteira de cobrança não é direta"},
    {9046, u"9046-No campo nosso número a identificação do título esta inválida"},
    {9047, u"9047-Banco e conta de cobrança direta não informados"},
    {9049, u"9049-Campo aceite enviado com valor nulo ou inválido"},
    {9050, u"9050-Data de emisão inválida"},
    {9051, u"9051-Data de vencimento inválida"},
    {9052, u"9052-Data de desconto inválida"},
    {9053, u"9053-Especie de titulo invalida"},
    {9054, u"9054-Especie de titulo não encontrada"},
    {9055, u"9055-Valor de título inválido"},
    {9056, u"9056-Prazo de cartorio invalido"},
    {9057, u"9057-Valor de abatimento inválido"},
    {9058, u"9058-Valor de desconto inválido"},
    {9059, u"9059-Código de ocorrência inválida ou inexistente"},
    {9060, u"9060-Tipo de mora inválido"},
    {9062, u"9062-Valor de juros ao dia inválido"},
    {9063, u"9063-A data de juros mora é anterior à data de vencimento. Favor verificar estes campos"},
    {9064, u"9064-A data de juros mora inválida"},
    {9065, u"9065-Número da sequência diferente do esperado"},
    {9066, u"9066-Número de sequencia inválido"},
    {9067, u"9067-Registro inválido"},
    {9068, u"9068-Cpf do emitente inválido"},
    {9070, u"9070-Nome do emitente inválido"},
    {9071, u"9071-Endereço do emitente inválido"},
    {9072, u"9072-Cidade do emitente inválida"},
    {9073, u"9073-Cep do emitente inválido"},
    {9074, u"9074-Este contrato não está cadastrado para o cedente"},
    {9075, u"9075-Não é permitida a entrada de títulos vencidos"},
    {9078, u"9078-Não existe endereço, uf e cidade para o título"},
    {9079, u"9079-Nosso número inválido"},
    {9083, u"9083-O cedente não pode enviar esse tipo de título com esta carteira"},
    {9107, u"9107-Tamanho máximo do nosso número para cobrança direta é 10 posições + digito(layout padrao matera/bradesco)"},
    {9224, u"9224-Carteira do Tipo G não pode inserir titulos"},
};

// A date of the detail: zeros before 2000.
TDateTime dataC6(TDateTime Data) { return Data < EncodeDate(2000, 1, 1) ? TDateTime(0) : Data; }

}  // namespace

// Fills in the bank's fixed data once the base constructor has run, so these values replace
// whatever the base had set. The other methods read the widths and the bank number from here.
TKvBancoC6::TKvBancoC6(TKvBanco* AOwner) : TKvBancoClass(AOwner) {
  Digito = 2;
  Nome = QStringLiteral("C6BANK");
  Numero = 336;
  // Ten digits is the width of the own number at positions 64 to 73 of the detail.
  // MontarCampoLivre adds one to it for the bar code, so another value here would also change the
  // length of the free field.
  TamanhoMaximoNossoNum = 10;
  // The widths 4 and 7 of agency and account are repeated as literals in MontarCampoLivre; the two
  // places have to change together.
  TamanhoAgencia = 4;
  TamanhoConta = 7;
  TamanhoCarteira = 2;
  LayoutVersaoArquivo = 22;
  LayoutVersaoLote = 0;
  // Weights 2 to 7 belong to the modulus 11 check digit, whose special case
  // ConverterDigitoNossoNumero handles.
  MultiplicadorInicial = 2;
  MultiplicadorFinal = 7;
}

// The class writes no CNAB 240 segments: that remittance would hold headers and
// trailers only.
bool TKvBancoC6::EscreveRemessa(TKvLayoutRemessa Layout) const { return Layout == c400; }

// Reads what KvCalcDigito holds from its latest calculation, so that calculation must already have
// run for the number in question. Under modulus 11 a remainder of 1 would ask for the digit 11 - 1
// = 10, which does not fit one position, hence the letter "P". Since the result can be a letter,
// it cannot be stored or written as a number.
QString TKvBancoC6::ConverterDigitoNossoNumero() {
  return KvCalcDigito.RestoDigito() == 1 ? QStringLiteral("P") : QString::number(KvCalcDigito.DigitoFinal());
}

// Joins the bank's own part of the bar code: 4 of agency, 2 of wallet, 11 of own number, 7 of
// account and a closing zero, 4 + 2 + 11 + 7 + 1 = 25. Agency "1", wallet "10", own number
// "0000000123" and account "12345" give "0001", "10", "00000000123", "0012345" and "0".
QString TKvBancoC6::MontarCampoLivre(const TKvTitulo& Titulo) {
  // The own number in eleven positions (its leading zero, as printed) makes the 25.
  const TKvCedente& c = Cedente();
  // The wallet goes in as it stands, so it must already have its two digits for the total of 25 to
  // hold. The call to right(7) makes sure that an account with more digits cannot widen the field.
  return PreencheEsquerda(SoDigitos(c.Agencia()), 4) + Titulo.Carteira() +
         PreencheEsquerda(Titulo.NossoNumero(), TamanhoMaximoNossoNum + 1) +
         PreencheEsquerda(SoDigitos(c.Conta()), 7).right(7) + u'0';
}

// Gives the number as printed, without separators: wallet "10" and own number "0000000123" make
// "0100000000123", followed by the check digit, 14 characters in all. The zero stands before the
// wallet here, whereas in the free field the extra zero comes after it, as in "10" and
// "00000000123"; one form cannot be cut out of the other.
QString TKvBancoC6::MontarCampoNossoNumero(const TKvTitulo& Titulo) {
  return u'0' + Titulo.Carteira() + Titulo.NossoNumero() + CalcularDigitoVerificador(Titulo);
}

// Titulo.PercentualMulta holds a percentage or, when MultaValorFixo is set, an amount in reais.
// Both branches bring it to the whole percentage that fits positions 383 to 384 of the detail.
// nearbyint follows the floating-point rounding mode of the thread and rounds ties to even under
// the default one, so a changed mode would change the fine sent.
qint64 TKvBancoC6::PercentualMultaRemessa(const TKvTitulo& Titulo) const {
  // Whole percent, half to even (2.5 gives 2, 3.5 gives 4); a fine in reais as its
  // exact share of the amount (R$ 2,80 of R$ 80,00 is 3.5, not 3.4999...).
  if (!Titulo.MultaValorFixo) return qint64(std::nearbyint(Titulo.PercentualMulta));
  // R$ 2,80 of R$ 80,00 is 3.5 and goes out as 4, while R$ 2,00 of R$ 80,00 is 2.5 and goes out as
  // 2. The fine is turned into Currency first, so that a tie is judged on the decimal amount and
  // not on a binary fraction just beside it.
  return PercentualDoValor(Currency(Titulo.PercentualMulta), Titulo.ValorDocumento(), 1, TArredondaPercentual::MeioPar);
}

// Code 6 gives toRetornoLiquidacaoNormal; a code without a row, such as 11, gives
// toRetornoTipo206. The answer of TipoDoCodigo decides, so it does not matter what a failed search
// leaves in t.
TKvTipoOcorrencia TKvBancoC6::CodOcorrenciaToTipo(int Codigo) {
  TKvTipoOcorrencia t = toRetornoTipo206;
  return cnab::TipoDoCodigo(kOcorrenciasC6, Codigo, t) ? t : toRetornoTipo206;
}

// Goes back from the kind to the bank's two-digit code: toRetornoLiquidacaoNormal finds 6 and
// returns "06". A negative result marks a kind without a row, for which the answer is "02".
QString TKvBancoC6::TipoOcorrenciaToCod(TKvTipoOcorrencia Tipo) {
  const int c = cnab::CodigoDoTipo(kOcorrenciasC6, Tipo);
  return c < 0 ? QStringLiteral("02") : InteiroComZeros(c, 2);
}

// Passes through the code because the texts are kept by code and not by kind: toRetornoTipo122
// becomes "65", then the number 65, then "65-Pagamento com Cheque - Aguardando compensação". The
// null test matters when a code is added to kOcorrenciasC6 but not to kDescricoesC6; the result is
// then an empty text.
QString TKvBancoC6::TipoOcorrenciaToDescricao(TKvTipoOcorrencia Tipo) {
  const char16_t* t = cnab::TextoDoCodigo(kDescricoesC6, TipoOcorrenciaToCod(Tipo).toInt());
  return t ? QString::fromUtf16(t) : QString();
}

// Searches in three steps: kind and number together, the number alone, then a generic text. Reason
// 0 with toRetornoBaixadoAutomaticamenteArquivo finds "0000-Baixa comandada cliente arquivo",
// while 0 with toRetornoEntradaRejeitada has no row in either table and ends as "0000 - Outros
// Motivos". Swapping the first two steps would hide the texts specific to a kind, such as those of
// 9052.
QString TKvBancoC6::CodMotivoRejeicaoToDescricao(TKvTipoOcorrencia Tipo, int Codigo) {
  // A reason read as two digits is looked up in the bank's four ("05" as 0005).
  for (const auto& m : kMotivosDoTipoC6)
    if (m.tipo == Tipo && m.codigo == Codigo) return QString::fromUtf16(m.texto);
  if (const char16_t* t = cnab::TextoDoCodigo(kMotivosGeraisC6, Codigo)) return QString::fromUtf16(t);
  // An unlisted reason still shows its number, in the four digits of the table texts: 7 comes out
  // as "0007 - Outros Motivos".
  return PreencheEsquerda(QString::number(Codigo), 4) + QStringLiteral(" - Outros Motivos");
}

// Expects a remittance code, not a return one: 2 gives toRemessaBaixar here but a confirmed entry
// in CodOcorrenciaToTipo. Registration answers for 1 and for other numbers without a row, such as
// 3.
TKvTipoOcorrencia TKvBancoC6::CodOcorrenciaToTipoRemessa(int Codigo) {
  TKvTipoOcorrencia t = toRemessaRegistrar;
  return cnab::TipoDoCodigo(kRemessaC6, Codigo, t) ? t : toRemessaRegistrar;
}

// Searches the same table in the opposite direction. The result fills the numeric positions 109 to
// 110 of the detail, so it has to be digits and no more than two of them.
QString TKvBancoC6::TipoOcorrenciaToCodRemessa(TKvTipoOcorrencia Tipo) { return cnab::CodigoMovimento(kRemessaC6, Tipo); }

// Appends the header, which has to be the first line of Remessa: its record number is the literal
// "000001", while the details take theirs from the length of the list. Called on a list that
// already has lines, it would repeat a number.
void TKvBancoC6::GerarRegistroHeader400(int NumeroRemessa, QStringList& Remessa) {
  const TKvCedente& c = Cedente();
  TRegistroCnab r = Registro(400, QStringLiteral("header"));
  // The fields follow one another without a gap from 1 to 400, with the unused stretches written
  // as blanks, so a field that is moved or widened takes its neighbours with it. The literal
  // "01REMESSA01" is exactly as long as positions 1 to 11.
  r.L(1, 11, QStringLiteral("01REMESSA01"))
      .L(12, 19, QStringLiteral("COBRANCA"))
      .Brancos(20, 26)
      .N(27, 38, c.CodigoCedente.trimmed(), QStringLiteral("o código do cedente"))
      .Brancos(39, 46)
      .A(47, 76, c.Nome)
      .N(77, 79, Numero, QStringLiteral("o número do banco"))
      .Brancos(80, 94)
      .Data(95, 100, Boleto().Agora(), QStringLiteral("ddmmyy"))
      .Brancos(101, 108)
      .N(109, 120, SoDigitos(c.Conta()), QStringLiteral("a conta"))
      .Brancos(121, 386)
      .N(387, 394, NumeroRemessa, QStringLiteral("o número da remessa"))
      .L(395, 400, QStringLiteral("000001"));
  // Upper case is applied to the finished record, which covers the beneficiary's name at 47 to 76
  // without a separate call for it.
  Remessa.append(MaiusculasAZ(r.Texto()));
}

// Appends the detail of one title and, when there is text for it, the message record right behind
// it. The header must already be in the list: with that one line there, the detail is number 2,
// its message number 3 and the detail of the next title number 4. A title without a message leaves
// 3 to the next detail.
void TKvBancoC6::GerarRegistroTransacao400(TKvTitulo& Titulo, QStringList& Remessa) {
  const TKvCedente& c = Cedente();
  const TKvSacado& s = Titulo.Sacado;
  // The test suits both units that PercentualMulta can hold, percent or reais; it chooses the flag
  // "2" or "0" at position 382.
  const bool multa = Titulo.PercentualMulta > 0;
  // Comes out as 0 for a title without a fine, in step with the flag "0" at 382.
  const qint64 percentualMulta = PercentualMultaRemessa(Titulo);
  TRegistroCnab r = Registro(400, QStringLiteral("detalhe"), &Titulo);
  // The literal "10" joins record type 1 with the first digit of the inscription type, whose
  // second digit follows at position 3. NumeroDocumento goes to 38 to 62 and SeuNumero to 111 to
  // 120; exchanging them would still give a well-formed record. The dates of discount, fine and
  // interest pass through dataC6, so an unset one goes out as zeros, while due date and document
  // date are written directly. As in the header, the positions run from 1 to 400 without a gap.
  r.L(1, 2, QStringLiteral("10"))
      .N(3, 3, DefineTipoInscricao(), QStringLiteral("o tipo de inscrição"))
      .N(4, 17, SoDigitos(c.CNPJCPF()), QStringLiteral("o CNPJ/CPF do beneficiário"))
      .A(18, 29, c.Conta())
      .Brancos(30, 37)
      .A(38, 62, Titulo.NumeroDocumento)
      .L(63, 63, QStringLiteral("0"))
      .A(64, 73, Titulo.NossoNumero())
      .Digito(74, CalcularDigitoVerificador(Titulo), QStringLiteral("o dígito do nosso número"))
      .Brancos(75, 82)
      .N(83, 85, Numero, QStringLiteral("o número do banco"))
      .Brancos(86, 106)
      .N(107, 108, Titulo.Carteira().trimmed(), QStringLiteral("a carteira"))
      .N(109, 110, TipoOcorrenciaToCodRemessa(Titulo.OcorrenciaOriginal.Tipo), QStringLiteral("a ocorrência"))
      .A(111, 120, Titulo.SeuNumero)
      .Data(121, 126, Titulo.Vencimento(), QStringLiteral("ddmmyy"))
      .Valor(127, 139, Titulo.ValorDocumento(), QStringLiteral("o valor do documento"))
      .Brancos(140, 147)
      .A(148, 149, cnab::EspecieNoCampo(r, 148, EspecieDocToCodigo(Titulo)))
      .L(150, 150, QStringLiteral("N"))
      .Data(151, 156, Titulo.DataDocumento, QStringLiteral("ddmmyy"))
      .N(157, 160, DefineInstrucoes400(Titulo), QStringLiteral("as instruções"))
      .Valor(161, 173, Titulo.ValorMoraJuros, QStringLiteral("os juros"))
      .Data(174, 179, dataC6(Titulo.DataDesconto), QStringLiteral("ddmmyy"))
      .Valor(180, 192, Titulo.ValorDesconto, QStringLiteral("o desconto"))
      .Data(193, 198, dataC6(Titulo.DataMulta), QStringLiteral("ddmmyy"))
      .Brancos(199, 205)
      .Valor(206, 218, Titulo.ValorAbatimento, QStringLiteral("o abatimento"))
      .N(219, 220, TipoSacadoToCodigo(Titulo), QStringLiteral("o tipo do pagador"))
      .N(221, 234, SoDigitos(s.CNPJCPF), QStringLiteral("o CNPJ/CPF do pagador"))
      .A(235, 274, s.NomeSacado)
      .A(275, 314, s.Logradouro + u' ' + s.Numero + u' ' + s.Complemento)
      .A(315, 326, s.Bairro)
      .A(327, 334, s.CEP)
      .A(335, 349, s.Cidade)
      .A(350, 351, s.UF)
      .Brancos(352, 381)
      .L(382, 382, multa ? QStringLiteral("2") : QStringLiteral("0"))
      .N(383, 384, percentualMulta, QStringLiteral("o percentual da multa"))
      .Brancos(385, 385)
      .Data(386, 391, dataC6(Titulo.DataMoraJuros), QStringLiteral("ddmmyy"))
      .N(392, 393, Titulo.DiasDeProtesto, QStringLiteral("os dias de protesto"))
      .Brancos(394, 394)
      .N(395, 400, Remessa.size() + 1, QStringLiteral("o número do registro"));
  // The list must grow before the message is built: its new length is the number of this detail,
  // and the next statement hands it on.
  Remessa.append(MaiusculasAZ(r.Texto()));
  const QString mensagem = GerarRegistroMensagem400(Titulo, int(Remessa.size()));
  // An empty text means that the title has no message record. Appending it would put an empty line
  // into the remittance and raise the numbers of the records after it.
  if (!mensagem.isEmpty()) Remessa.append(MaiusculasAZ(mensagem));
}

// Builds the type 2 record that goes with the detail just written. NumeroRegistro is the number of
// that detail, not of this record, which takes the next one. The text is returned without upper
// case, which the caller applies, and nothing is added to the list here.
QString TKvBancoC6::GerarRegistroMensagem400(const TKvTitulo& Titulo, int NumeroRegistro) {
  // The line at index 0 is not written to this record, so a title with fewer than two lines gives
  // no record. Indexes 1 to 4 fill four blocks of 80 positions. With three lines in the list, 1
  // and 2 are sent and value() returns an empty text for 3 and 4, where at() would read out of
  // range. Lines beyond index 4 are not used.
  if (Titulo.Mensagem.size() < 2) return QString();
  TRegistroCnab r = Registro(400, QStringLiteral("mensagem"), &Titulo);
  // SeuNumero, due date and amount at 366 to 394 repeat what the detail carries at 111 to 139, so
  // that both records name the same title. A change to the source of one of these fields there has
  // to be made here too.
  r.L(1, 1, QStringLiteral("2"))
      .A(2, 81, Titulo.Mensagem.value(1))
      .A(82, 161, Titulo.Mensagem.value(2))
      .A(162, 241, Titulo.Mensagem.value(3))
      .A(242, 321, Titulo.Mensagem.value(4))
      .Brancos(322, 365)
      .A(366, 375, Titulo.SeuNumero)
      .Data(376, 381, Titulo.Vencimento(), QStringLiteral("ddmmyy"))
      .Valor(382, 394, Titulo.ValorDocumento(), QStringLiteral("o valor do documento"))
      .N(395, 400, NumeroRegistro + 1, QStringLiteral("o número do registro"));
  return r.Texto();
}

}  // namespace kvboleto
