#!/usr/bin/env python3
"""The reference of Bradesco (237): its slips from the bank's published rules, its CNAB
400 (detail and message record) and CNAB 240 (segments P, Q, R) remittances field by
field, and CNAB 400 and 240 returns with every occurrence code of the bank's table, read by
the component's generic readers. Subcommands as ref_brasil.py's.
"""
import datetime
import json
import sys

from boleto_ref import a, calc, centavos, data, digitos, fator_vencimento, maiusculas, monta, sem_acentos, z
from ref_brasil import barras_de, cabeca_240, carteira_larga, cents, centesimos, dias_protesto, principal, \
    rodape_240, saida_boleto, seq

# ---------------------------------------------------------------- codes

TIPOS240 = {4: "toRetornoTransferenciaCarteiraEntrada", 5: "toRetornoTransferenciaCarteiraBaixa",
            7: "toRetornoRecebimentoInstrucaoConcederDesconto", 8: "toRetornoRecebimentoInstrucaoCancelarDesconto",
            15: "toRetornoBaixadoFrancoPagamento", 24: "toRetornoRetiradoDeCartorio", 25: "toRetornoBaixaPorProtesto",
            26: "toRetornoComandoRecusado", 27: "toRetornoRecebimentoInstrucaoAlterarDados",
            33: "toRetornoAcertoDadosRateioCredito", 34: "toRetornoCancelamentoDadosRateio",
            36: "toRetornoConfirmacaoEmailSMS", 37: "toRetornoEmailSMSRejeitado",
            38: "toRetornoAlterarPrazoLimiteRecebimento", 39: "toRetornoDispensarPrazoLimiteRecebimento",
            40: "toRetornoAlteracaoSeuNumero", 41: "toRetornoAcertoControleParticipante",
            42: "toRetornoRecebimentoInstrucaoAlterarNomeSacado", 43: "toRetornoAlterarSacadorAvalista",
            44: "toRetornoChequeDevolvido", 45: "toRetornoChequeCompensado",
            46: "toRetornoRecebimentoInstrucaoSustarProtesto", 47: "toRetornoProtestoImediatoFalencia",
            48: "toRemessaTransferenciaCarteira", 49: "toRetornoTipoCobrancaAlterado",
            50: "toRetornoChequePendenteCompensacao", 51: "toRetornoTituloDDAReconhecidoPagador",
            52: "toRetornoTituloDDANaoReconhecidoPagador", 53: "toRetornoTituloDDARecusadoCIP",
            54: "toRetornoBaixaTituloNegativadoSemProtesto"}
TIPOS400 = {10: "toRetornoBaixadoInstAgencia", 15: "toRetornoLiquidadoEmCartorio", 16: "toRetornoTituloPagoEmCheque",
            18: "toRetornoAcertoDepositaria", 21: "toRetornoAcertoControleParticipante",
            22: "toRetornoTituloPagamentoCancelado", 24: "toRetornoEntradaRejeitaCEPIrregular",
            25: "toRetornoProtestoImediatoFalencia", 27: "toRetornoBaixaRejeitada", 32: "toRetornoComandoRecusado",
            33: "toRetornoRecebimentoInstrucaoAlterarDados", 34: "toRetornoRetiradoDeCartorio",
            40: "toRetornoEstornoPagamento", 55: "toRetornoTituloSustadoJudicialmente",
            68: "toRetornoAcertoDadosRateioCredito", 69: "toRetornoCancelamentoDadosRateio",
            74: "toRetornoConfirmacaoPedidoExclNegativacao"}
TIPOS_COMUNS = {2: "toRetornoRegistroConfirmado", 3: "toRetornoRegistroRecusado", 6: "toRetornoLiquidado",
                9: "toRetornoBaixadoViaArquivo", 11: "toRetornoTituloEmSer", 12: "toRetornoAbatimentoConcedido",
                13: "toRetornoAbatimentoCancelado", 14: "toRetornoVencimentoAlterado",
                17: "toRetornoLiquidadoAposBaixaOuNaoRegistro", 19: "toRetornoRecebimentoInstrucaoProtestar",
                20: "toRetornoRecebimentoInstrucaoSustarProtesto", 23: "toRetornoEncaminhadoACartorio",
                28: "toRetornoDebitoTarifas", 29: "toRetornoOcorrenciasDoSacado",
                30: "toRetornoAlteracaoOutrosDadosRejeitada", 35: "toRetornoDesagendamentoDebitoAutomatico",
                73: "toRetornoConfirmacaoRecebPedidoNegativacao"}
OUTRAS = "toRetornoOutrasOcorrencias"
# The codes of a payment: "Liquidação", "Liquidação em Cartório", paid by a cheque
# ("Vinculado"), settled after a write-off. A cheque that bounced, is pending or cleared
# later (44, 45, 50) reports on a payment already told.
PAGAMENTOS = {"240": {6, 17}, "400": {6, 15, 16, 17}}


def tipo_bradesco(layout, cod):
    return (TIPOS240 if layout == "240" else TIPOS400).get(cod) or TIPOS_COMUNS.get(cod) or OUTRAS


def descricao_bradesco(layout, cod):
    if tipo_bradesco(layout, cod) != OUTRAS:
        t = (DESC240 if layout == "240" else DESC400).get(cod) or DESC_COMUM.get(cod)
        if t is not None:
            return t
    return "%02d - Ocorrência sem descrição" % cod


def motivo_bradesco(tipo, m):
    t = MOTIVOS.get(tipo, {}).get(m)
    return t if t is not None else "%02d - Outros Motivos" % m


# The bank's texts of the codes and of the reasons by kind.
DESC240 = {
    4: '04-Transferência de Carteira/Entrada', 5: '05-Transferência de Carteira/Baixa',
    7: '07-Confirmação do Recebimento da Instrução de Desconto',
    8: '08-Confirmação do Recebimento do Cancelamento do Desconto', 15: '15-Franco de Pagamento',
    24: '24-Retirada de Cartório e Manutenção em Carteira', 25: '25-Protestado e Baixado',
    26: '26-Instrução Rejeitada', 27: '27-Confirmação do Pedido de Alteração de Outros Dados',
    33: '33-Confirmação da Alteração dos Dados do Rateio de Crédito',
    34: '34-Confirmação do Cancelamento dos Dados do Rateio de Crédito', 36: '36-Confirmação de Envio de E-mail/SMS',
    37: '37-Envio de E-mail/SMS Rejeitado', 38: '38-Confirmação de Alteração do Prazo Limite de Recebimento',
    39: '39-Confirmação de Dispensa de Prazo Limite de Recebimento',
    40: '40-Confirmação da Alteração do Número do Título Dado pelo Beneficiario',
    41: '41-Confirmação da Alteração do Número Controle do Participante',
    42: '42-Confirmação da Alteração dos Dados do Pagador',
    43: '43-Confirmação da Alteração dos Dados do Sacador/Avalista', 44: '44-Título Pago com Cheque Devolvido',
    45: '45-Título Pago com Cheque Compensado', 46: '46-Instrução para Cancelar Protesto Confirmada',
    47: '47-Instrução para Protesto para Fins Falimentares Confirmada',
    48: '48-Confirmação de Instrução de Transferência de Carteira/Modalidade de Cobrança',
    49: '49-Alteração de Contrato de Cobrança', 50: '50-Título Pago com Cheque Pendente de Liquidação',
    51: '51-Título DDA Reconhecido pelo Pagador', 52: '52-Título DDA não Reconhecido pelo Pagador',
    53: '53-Título DDA recusado pela CIP',
    54: '54-Confirmação da Instrução de Baixa de Título Negativado sem Protesto',
}
DESC400 = {
    10: '10-Baixado Conforme Instruções da Agência', 15: '15-Liquidação em Cartório',
    16: '16-Titulo Pago em Cheque - Vinculado', 18: '18-Acerto de Depositária',
    21: '21-Acerto do Controle do Participante', 22: '22-Titulo com Pagamento Cancelado',
    24: '24-Entrada Rejeitada por CEP Irregular', 25: '25-Confirmação Recebimento Instrução de Protesto Falimentar',
    27: '27-Baixa Rejeitada', 32: '32-Instrução Rejeitada', 33: '33-Confirmação Pedido Alteração Outros Dados',
    34: '34-Retirado de Cartório e Manutenção Carteira', 40: '40-Estorno de Pagamento', 55: '55-Sustado Judicial',
    68: '68-Acerto dos Dados do Rateio de Crédito', 69: '69-Cancelamento dos Dados do Rateio',
    74: '74-Confirmação Pedido de Exclusão de Negatativação',
}
DESC_COMUM = {
    2: '02-Entrada Confirmada', 3: '03-Entrada Rejeitada', 6: '06-Liquidação Normal',
    9: '09-Baixado Automaticamente via Arquivo', 11: '11-Em Ser - Arquivo de Títulos Pendentes',
    12: '12-Abatimento Concedido', 13: '13-Abatimento Cancelado', 14: '14-Vencimento Alterado',
    17: '17-Liquidação após baixa ou Título não registrado', 19: '19-Confirmação Recebimento Instrução de Protesto',
    20: '20-Confirmação Recebimento Instrução Sustação de Protesto', 23: '23-Entrada do Título em Cartório',
    28: '28-Débito de tarifas/custas', 29: '29-Ocorrências do Pagador',
    30: '30-Alteração de Outros Dados Rejeitados', 35: '35-Desagendamento do débito automático',
    73: '73-Confirmação Recebimento Pedido de Negativação',
}
_M_toRetornoAlteracaoOutrosDadosRejeitada = {
    1: '01-Código do Banco inválido', 4: '04-Código de ocorrência não permitido para a carteira',
    5: '05-Código da ocorrência não numérico', 8: '08-Nosso número inválido',
    15: '15-Característica da cobrança incompatível', 16: '16-Data de vencimento inválido',
    17: '17-Data de vencimento anterior a data de emissão', 18: '18-Vencimento fora do prazo de operação',
    24: '24-Data de emissão Inválida', 26: '26-Código de juros de mora inválido',
    27: '27-Valor/taxa de juros de mora inválido', 28: '28-Código de desconto inválido',
    29: '29-Valor do desconto maior/igual ao valor do Título', 30: '30-Desconto a conceder não confere',
    31: '31-Concessão de desconto já existente ( Desconto anterior )', 32: '32-Valor do IOF inválido',
    33: '33-Valor do abatimento inválido', 34: '34-Valor do abatimento maior/igual ao valor do Título',
    38: '38-Prazo para protesto inválido', 39: '39-Pedido de protesto não permitido para o Título',
    40: '40-Título com ordem de protesto emitido', 42: '42-Código para baixa/devolução inválido',
    46: '46-Tipo/número de inscrição do sacado inválidos', 48: '48-Cep Inválido',
    53: '53-Tipo/Número de inscrição do sacador/avalista inválidos', 54: '54-Sacador/avalista não informado',
    57: '57-Código da multa inválido', 58: '58-Data da multa inválida',
    60: '60-Movimento para Título não cadastrado', 79: '79-Data de Juros de mora Inválida',
    80: '80-Data do desconto inválida', 85: '85-Título com Pagamento Vinculado.',
    88: '88-E-mail Sacado não lido no prazo 5 dias', 91: '91-E-mail sacado não recebido',
}
_M_toRetornoBaixadoInstAgencia = {
    0: '00-Baixado conforme instrucoes na agencia', 14: '14-Titulo protestado', 15: '15-Titulo excluido',
    16: '16-Titulo baixado pelo banco por decurso de prazo', 20: '20-Titulo baixado e transferido para desconto',
}
_M_toRetornoBaixadoViaArquivo = {
    0: '00-Ocorrencia aceita', 10: '10=Baixa comandada pelo cliente',
}
_M_toRetornoBaixaRejeitada = {
    4: '04-Codigo de ocorrencia nao permitido para a carteira', 7: '07-Agencia\\Conta\\Digito invalidos',
    8: '08-Nosso numero invalido', 10: '10-Carteira invalida',
    15: '15-Carteira\\Agencia\\Conta\\NossoNumero invalidos', 40: '40-Titulo com ordem de protesto emitido',
    42: '42-Codigo para baixa/devolucao via Telebradesco invalido', 60: '60-Movimento para titulo nao cadastrado',
    77: '70-Transferencia para desconto nao permitido para a carteira', 85: '85-Titulo com pagamento vinculado',
}
_M_toRetornoComandoRecusado = {
    1: '01-Código do Banco inválido', 2: '02-Código do registro detalhe inválido',
    4: '04-Código de ocorrência não permitido para a carteira', 5: '05-Código de ocorrência não numérico',
    7: '07-Agência/Conta/dígito inválidos', 8: '08-Nosso número inválido', 10: '10-Carteira inválida',
    15: '15-Características da cobrança incompatíveis', 16: '16-Data de vencimento inválida',
    17: '17-Data de vencimento anterior a data de emissão', 18: '18-Vencimento fora do prazo de operação',
    20: '20-Valor do título inválido', 21: '21-Espécie do Título inválida',
    22: '22-Espécie não permitida para a carteira', 24: '24-Data de emissão inválida',
    28: '28-Código de desconto via Telebradesco inválido', 29: '29-Valor do desconto maior/igual ao valor do Título',
    30: '30-Desconto a conceder não confere', 31: '31-Concessão de desconto - Já existe desconto anterior',
    33: '33-Valor do abatimento inválido', 34: '34-Valor do abatimento maior/igual ao valor do Título',
    36: '36-Concessão abatimento - Já existe abatimento anterior', 38: '38-Prazo para protesto inválido',
    39: '39-Pedido de protesto não permitido para o Título', 40: '40-Título com ordem de protesto emitido',
    41: '41-Pedido cancelamento/sustação para Título sem instrução de protesto',
    42: '42-Código para baixa/devolução inválido', 45: '45-Nome do Sacado não informado',
    46: '46-Tipo/número de inscrição do Sacado inválidos', 47: '47-Endereço do Sacado não informado',
    48: '48-CEP Inválido', 50: '50-CEP referente a um Banco correspondente',
    53: '53-Tipo de inscrição do sacador avalista inválidos', 60: '60-Movimento para Título não cadastrado',
    85: '85-Título com pagamento vinculado', 86: '86-Seu número inválido',
    94: '94-Título Penhorado – Instrução Não Liberada pela Agência',
}
_M_toRetornoDebitoTarifas = {
    2: '02-Tarifa de permanência título cadastrado', 3: '03-Tarifa de sustação', 4: '04-Tarifa de protesto',
    5: '05-Tarifa de outras instrucoes', 6: '06-Tarifa de outras ocorrências', 8: '08-Custas de protesto',
    12: '12-Tarifa de registro', 13: '13-Tarifa titulo pago no Bradesco', 14: '14-Tarifa titulo pago compensacao',
    15: '15-Tarifa título baixado não pago', 16: '16-Tarifa alteracao de vencimento',
    17: '17-Tarifa concessão abatimento', 18: '18-Tarifa cancelamento de abatimento',
    19: '19-Tarifa concessão desconto', 20: '20-Tarifa cancelamento desconto', 21: '21-Tarifa título pago cics',
    22: '22-Tarifa título pago Internet', 23: '23-Tarifa título pago term. gerencial serviços',
    24: '24-Tarifa título pago Pág-Contas', 25: '25-Tarifa título pago Fone Fácil',
    26: '26-Tarifa título Déb. Postagem', 27: '27-Tarifa impressão de títulos pendentes',
    28: '28-Tarifa título pago BDN', 29: '29-Tarifa título pago Term. Multi Funcao',
    30: '30-Impressão de títulos baixados', 31: '31-Impressão de títulos pagos', 32: '32-Tarifa título pago Pagfor',
    33: '33-Tarifa reg/pgto – guichê caixa', 34: '34-Tarifa título pago retaguarda',
    35: '35-Tarifa título pago Subcentro', 36: '36-Tarifa título pago Cartao de Credito',
    37: '37-Tarifa título pago Comp Eletrônica', 38: '38-Tarifa título Baix. Pg. Cartorio',
    39: '39-Tarifa título baixado acerto BCO', 40: '40-Baixa registro em duplicidade',
    41: '41-Tarifa título baixado decurso prazo', 42: '42-Tarifa título baixado Judicialmente',
    43: '43-Tarifa título baixado via remessa', 44: '44-Tarifa título baixado rastreamento',
    45: '45-Tarifa título baixado conf. Pedido', 46: '46-Tarifa título baixado protestado',
    47: '47-Tarifa título baixado p/ devolucao', 48: '48-Tarifa título baixado franco pagto',
    49: '49-Tarifa título baixado SUST/RET/CARTÓRIO', 50: '50-Tarifa título baixado SUS/SEM/REM/CARTÓRIO',
    51: '51-Tarifa título transferido desconto', 52: '52-Cobrado baixa manual', 53: '53-Baixa por acerto cliente',
    54: '54-Tarifa baixa por contabilidade', 55: '55-BIFAX', 56: '56-Consulta informações via internet',
    57: '57-Arquivo retorno via internet', 58: '58-Tarifa emissão Papeleta',
    59: '59-Tarifa fornec papeleta semi preenchida', 60: '60-Acondicionador de papeletas (RPB)S',
    61: '61-Acond. De papelatas (RPB)s PERSONAL', 62: '62-Papeleta formulário branco',
    63: '63-Formulário A4 serrilhado', 64: '64-Fornecimento de softwares transmiss',
    65: '65-Fornecimento de softwares consulta', 66: '66-Fornecimento Micro Completo', 67: '67-Fornecimento MODEN',
    68: '68-Fornecimento de máquina FAX', 69: '69-Fornecimento de maquinas oticas',
    70: '70-Fornecimento de Impressoras', 71: '71-Reativação de título', 72: '72-Alteração de produto negociado',
    73: '73-Tarifa emissao de contra recibo', 74: '74-Tarifa emissao 2ª via papeleta',
    75: '75-Tarifa regravação arquivo retorno', 76: '76-Arq. Títulos a vencer mensal',
    77: '77-Listagem auxiliar de crédito', 78: '78-Tarifa cadastro cartela instrução permanente',
    79: '79-Canalização de Crédito', 80: '80-Cadastro de Mensagem Fixa',
    81: '81-Tarifa reapresentação automática título', 82: '82-Tarifa registro título déb. Automático',
    83: '83-Tarifa Rateio de Crédito', 84: '84-Emissão papeleta sem valor', 85: '85-Sem uso',
    86: '86-Cadastro de reembolso de diferença', 87: '87-Relatório fluxo de pagto',
    88: '88-Emissão Extrato mov. Carteira', 89: '89-Mensagem campo local de pagto',
    90: '90-Cadastro Concessionária serv. Publ.', 91: '91-Classif. Extrato Conta Corrente',
    92: '92-Contabilidade especial', 93: '93-Realimentação pagto', 94: '94-Repasse de Créditos',
    95: '95-Tarifa reg. pagto Banco Postal', 96: '96-Tarifa reg. Pagto outras mídias',
    97: '97-Tarifa Reg/Pagto – Net Empresa', 98: '98-Tarifa título pago vencido',
    99: '99-TR Tít. Baixado por decurso prazo', 100: '100-Arquivo Retorno Antecipado',
    101: '101-Arq retorno Hora/Hora', 102: '102-TR. Agendamento Déb Aut', 103: '103-TR. Tentativa cons Déb Aut',
    104: '104-TR Crédito on-line', 105: '105-TR. Agendamento rat. Crédito', 106: '106-TR Emissão aviso rateio',
    107: '107-Extrato de protesto', 110: '110-Tarifa reg/pagto Bradesco Expresso',
}
_M_toRetornoDesagendamentoDebitoAutomatico = {
    81: '81-Tentativas esgotadas, baixado', 82: '82-Tentativas esgotadas, pendente',
    83: '83-Cancelado pelo Sacado e Mantido Pendente, conforme negociação',
    84: '84-Cancelado pelo sacado e baixado, conforme negociação',
}
_M_toRetornoEntradaRejeitaCEPIrregular = {
    48: '48-CEP invalido',
}
_M_toRetornoLiquidado = {
    0: '00-Titulo pago com dinheiro', 15: '15-Titulo pago com cheque', 42: '42-Rateio nao efetuado',
}
_M_toRetornoLiquidadoAposBaixaOuNaoRegistro = {
    0: '00-Pago com dinheiro', 15: '15-Pago com cheque',
}
_M_toRetornoLiquidadoEmCartorio = {
    0: '00-Pago com dinheiro', 15: '15-Pago com cheque',
}
_M_toRetornoOcorrenciasDoSacado = {
    78: '78-Sacado alega que faturamento e indevido', 116: '116-Sacado aceita/reconhece o faturamento',
}
_M_toRetornoRegistroConfirmado = {
    0: '00-Ocorrencia aceita', 1: '01-Codigo de banco inválido',
    4: '04-Cod. movimentacao nao permitido p/ a carteira', 15: '15-Caracteristicas de Cobranca Imcompativeis',
    17: '17-Data de vencimento anterior a data de emissão', 21: '21-Espécie do Título inválido',
    24: '24-Data da emissão inválida', 38: '38-Prazo para protesto inválido',
    39: '39-Pedido para protesto não permitido para título', 43: '43-Prazo para baixa e devolução inválido',
    45: '45-Nome do Sacado inválido', 46: '46-Tipo/num. de inscrição do Sacado inválidos',
    47: '47-Endereço do Sacado não informado', 48: '48-CEP invalido', 50: '50-CEP referente a Banco correspondente',
    53: '53-Nº de inscrição do Sacador/avalista inválidos (CPF/CNPJ)', 54: '54-Sacador/avalista não informado',
    67: '67-Débito automático agendado', 68: '68-Débito não agendado - erro nos dados de remessa',
    69: '69-Débito não agendado - Sacado não consta no cadastro de autorizante',
    70: '70-Débito não agendado - Cedente não autorizado pelo Sacado',
    71: '71-Débito não agendado - Cedente não participa da modalidade de débito automático',
    72: '72-Débito não agendado - Código de moeda diferente de R$',
    73: '73-Débito não agendado - Data de vencimento inválida',
    75: '75-Débito não agendado - Tipo do número de inscrição do sacado debitado inválido',
    76: '76-Pagador Eletrônico DDA (NOVO)- Esse motivo somente será disponibilizado no arquivo retorno para as empresas cadastradas nessa condição',
    86: '86-Seu número do documento inválido', 89: '89-Email sacado nao enviado - Titulo com debito automatico',
    90: '90-Email sacado nao enviado - Titulo com cobranca sem registro',
}
_M_toRetornoRegistroRecusado = {
    2: '02-Codigo do registro detalhe invalido', 3: '03-Codigo da Ocorrencia Invalida',
    4: '04-Codigo da Ocorrencia nao permitida para a carteira', 5: '05-Codigo de Ocorrencia nao numerico',
    7: 'Agencia\\Conta\\Digito invalido', 8: 'Nosso numero invalido', 9: 'Nosso numero duplicado',
    10: 'Carteira invalida', 13: 'Idetificacao da emissao do boleto invalida', 16: 'Data de vencimento invalida',
    18: 'Vencimento fora do prazo de operacao', 20: 'Valor do titulo invalido', 21: 'Especie do titulo invalida',
    22: 'Especie nao permitida para a carteira', 24: 'Data de emissao invalida', 28: 'Codigo de desconto invalido',
    38: 'Prazo para protesto invalido', 44: 'Agencia cedente nao prevista', 45: 'Nome cedente nao informado',
    46: 'Tipo/numero inscricao sacado invalido', 47: 'Endereco sacado nao informado', 48: 'CEP invalido',
    50: 'CEP irregular - Banco correspondente', 63: 'Entrada para titulo ja cadastrado', 65: 'Limite excedido',
    66: 'Numero autorizacao inexistente', 68: 'Debito nao agendado - Erro nos dados da remessa',
    69: 'Debito nao agendado - Sacado nao consta no cadastro de autorizante',
    70: 'Debito nao agendado - Cedente nao autorizado pelo sacado',
    71: 'Debito nao agendado - Cedente nao participa de debito automatico',
    72: 'Debito nao agendado - Codigo de moeda diferente de R$',
    73: 'Debito nao agendado - Data de vencimento invalida',
    74: 'Debito nao agendado - Conforme seu pedido titulo nao registrado',
    75: 'Debito nao agendado - Tipo de numero de inscricao de debitado invalido',
}
MOTIVOS = {'toRetornoAlteracaoOutrosDadosRejeitada': _M_toRetornoAlteracaoOutrosDadosRejeitada, 'toRetornoBaixadoInstAgencia': _M_toRetornoBaixadoInstAgencia, 'toRetornoBaixadoViaArquivo': _M_toRetornoBaixadoViaArquivo, 'toRetornoBaixaRejeitada': _M_toRetornoBaixaRejeitada, 'toRetornoComandoRecusado': _M_toRetornoComandoRecusado, 'toRetornoDebitoTarifas': _M_toRetornoDebitoTarifas, 'toRetornoDesagendamentoDebitoAutomatico': _M_toRetornoDesagendamentoDebitoAutomatico, 'toRetornoEntradaRejeitaCEPIrregular': _M_toRetornoEntradaRejeitaCEPIrregular, 'toRetornoLiquidado': _M_toRetornoLiquidado, 'toRetornoLiquidadoAposBaixaOuNaoRegistro': _M_toRetornoLiquidadoAposBaixaOuNaoRegistro, 'toRetornoLiquidadoEmCartorio': _M_toRetornoLiquidadoEmCartorio, 'toRetornoOcorrenciasDoSacado': _M_toRetornoOcorrenciasDoSacado, 'toRetornoRegistroConfirmado': _M_toRetornoRegistroConfirmado, 'toRetornoRegistroRecusado': _M_toRetornoRegistroRecusado}


# ---------------------------------------------------------------- slips

def dv_bradesco(carteira, nn):
    """Modulo 11, weights 2 to 7 over wallet and own number; remainder 1 is "P"."""
    resto = calc(carteira + nn, 2, 7, 0, 0)[1]
    return "P" if resto == 1 else ("0" if resto == 0 else str(11 - resto))


def boleto_bradesco(ced, t):
    w, nn = carteira_larga(t["carteira"], 2), z(seq(t), 11)
    cabeca = "237" + "9" + fator_vencimento(t.get("vencimento")) + z(centavos(t["valor"]), 10)
    livre = z(digitos(ced["agencia"]), 4) + w + nn + z(int(digitos(ced["conta"])), 7) + "0"
    dv = dv_bradesco(w, nn)
    return saida_boleto(barras_de(cabeca + livre), dv, w + "/" + nn + "-" + dv)


# ---------------------------------------------------------------- remittances, transcribed

ESP400 = {"DM": "01", "NP": "02", "NS": "03", "CS": "04", "REC": "05", "LC": "10", "ND": "11", "DS": "12", "OU": "99"}
ESP240 = ["CH", "DM", "DMI", "DS", "DSI", "DR", "LC", "NCC", "NCE", "NCI", "NCR", "NP", "NPR", "TM", "TS", "NS", "RC",
          "FAT", "ND", "AP", "ME", "PC", "NF", "DD", "CPR"]


def nosso_e_dv(ced, t):
    w = carteira_larga(t["carteira"], 2)
    if not digitos(t.get("nosso_numero")):
        return "0" * 11, "0"
    nn = z(seq(t), 11)
    return nn, dv_bradesco(w, nn)


def percentual_multa(t):
    m = float(t.get("multa") or 0)
    if not t.get("multa_fixa"):
        return centesimos(t.get("multa") or 0)
    from decimal import Decimal, ROUND_HALF_EVEN
    valor = Decimal(t["valor"])
    return int((Decimal(str(m)) / valor * 100 * 100).quantize(Decimal(1), rounding=ROUND_HALF_EVEN)) if valor else 0


def instrucoes(t):
    i1 = z(digitos(t.get("instrucao1", "")) or 0, 2)
    i2 = z(digitos(t.get("instrucao2", "")) or 0, 2)
    if t.get("data_protesto") and t["data_protesto"] > t["vencimento"]:
        return ("06" if i1 == "00" else i1) + z(dias_protesto(t), 2)
    return i1 + i2


def registros_bradesco_400(d):
    ced, agora = d["cedente"], d["agora"]
    recs = [[(1, 11, "01REMESSA01"), (12, 26, a("COBRANCA", 15)), (27, 46, z(digitos(ced["codigo"]), 20)),
             (47, 76, maiusculas(a(ced["nome"], 30))), (77, 79, "237"), (80, 94, a("BRADESCO", 15)),
             (95, 100, data(agora, "ddmmyy")), (101, 107, " " * 7), (108, 110, " MX"), (111, 117, z(d["remessa"], 7)),
             (118, 394, " " * 277), (395, 400, "000001")]]
    for t in d["titulos"]:
        s, msg = t["sacado"], t.get("mensagem", [])
        w = carteira_larga(t["carteira"], 2)
        nn, dv = nosso_e_dv(ced, t)
        multa = float(t.get("multa") or 0) > 0
        dd = t.get("data_desconto")
        recs.append([
            (1, 1, "1"), (2, 20, "0" * 19), (21, 21, "0"), (22, 24, z(int(w), 3)), (25, 29, z(digitos(ced["agencia"]), 5)),
            (30, 36, z(digitos(ced["conta"]), 7)), (37, 37, ced.get("conta_digito") or "0"),
            (38, 62, maiusculas(a(t.get("seu_numero"), 25))), (63, 65, "000"), (66, 66, "2" if multa else "0"),
            (67, 70, z(percentual_multa(t), 4)), (71, 81, nn), (82, 82, dv), (83, 92, "0" * 10),
            (93, 93, "1" if ced.get("respon", "cliente") != "cliente" else "2"), (94, 94, " "), (95, 104, " " * 10),
            (105, 105, " "), (106, 106, "2"), (107, 108, "  "), (109, 110, "01"),
            (111, 120, maiusculas(a(t["documento"], 10))), (121, 126, data(t.get("vencimento"), "ddmmyy")),
            (127, 139, z(centavos(t["valor"]), 13)), (140, 147, "0" * 8),
            (148, 149, ESP400.get(t.get("especie", "DM"), t.get("especie", "DM"))), (150, 150, "N"),
            (151, 156, data(t.get("data_documento"), "ddmmyy")), (157, 160, instrucoes(t)),
            (161, 173, z(cents(t, "juros"), 13)),
            (174, 179, data(dd, "ddmmyy") if dd and dd >= "2000-01-01" else "000000"),
            (180, 192, z(cents(t, "desconto"), 13)), (193, 205, z(cents(t, "iof"), 13)),
            (206, 218, z(cents(t, "abatimento"), 13)),
            (219, 220, {"fisica": "01", "juridica": "02"}.get(s.get("pessoa", "fisica"), "99")),
            (221, 234, z(digitos(s.get("cnpjcpf")) or 0, 14)), (235, 274, maiusculas(a(s["nome"], 40))),
            (275, 314, maiusculas(a(" ".join([s.get("logradouro", ""), s.get("numero", ""), s.get("complemento", "")]), 40))),
            (315, 326, maiusculas(a(s.get("mensagem"), 12))), (327, 334, a(digitos(s.get("cep")), 8)),
            (335, 394, maiusculas(a(msg[0] if msg else "", 60))), (395, 400, z(len(recs) + 1, 6))])
        if len(msg) > 1:
            linhas = [maiusculas(a(sem_acentos(msg[i]) if i < len(msg) else "", 80)) for i in range(1, 5)]
            recs.append([(1, 1, "2"), (2, 81, linhas[0]), (82, 161, linhas[1]), (162, 241, linhas[2]),
                         (242, 321, linhas[3]), (322, 327, "0" * 6), (328, 340, "0" * 13), (341, 346, "0" * 6),
                         (347, 359, "0" * 13), (360, 366, " " * 7), (367, 369, z(int(w), 3)),
                         (370, 374, z(digitos(ced["agencia"]), 5)), (375, 381, z(digitos(ced["conta"]), 7)),
                         (382, 382, ced.get("conta_digito") or " "), (383, 393, nn), (394, 394, dv),
                         (395, 400, z(len(recs) + 1, 6))])
    recs.append([(1, 1, "9"), (2, 394, " " * 393), (395, 400, z(len(recs) + 1, 6))])
    return recs


def registros_bradesco_240(d):
    ced, agora = d["cedente"], d["agora"]
    cnpj = digitos(ced["cnpjcpf"])
    agdv, ctdv = ced.get("agencia_digito") or "0", ced.get("conta_digito") or "0"
    ct = z(digitos(ced["conta"]), 12)
    recs = [[(1, 3, "237"), (4, 7, "0000"), (8, 8, "0"), (9, 17, " " * 9), (18, 18, "2"), (19, 32, z(cnpj, 14)),
             (33, 52, z(digitos(ced.get("convenio")) or 0, 20)), (53, 57, z(digitos(ced["agencia"]), 5)), (58, 58, agdv),
             (59, 70, ct), (71, 71, ctdv), (72, 72, " "), (73, 102, a(ced["nome"], 30)), (103, 132, a("BRADESCO", 30)),
             (133, 142, " " * 10), (143, 143, "1"), (144, 151, data(agora, "ddmmyyyy")), (152, 157, data(agora, "hhnnss")),
             (158, 163, z(d["remessa"], 6)), (164, 166, "084"), (167, 171, "06250"), (172, 191, " " * 20),
             (192, 211, a("REMESSA-PRODUCAO", 20)), (212, 240, " " * 29)],
            [(1, 3, "237"), (4, 7, "0001"), (8, 8, "1"), (9, 9, "R"), (10, 11, "01"), (12, 13, "  "), (14, 16, "042"),
             (17, 17, " "), (18, 18, "2"), (19, 33, z(cnpj, 15)), (34, 53, z(digitos(ced.get("convenio")) or 0, 20)),
             (54, 58, z(digitos(ced["agencia"]), 5)), (59, 59, agdv), (60, 71, ct), (72, 72, ctdv), (73, 73, " "),
             (74, 103, a(ced["nome"], 30)), (104, 183, " " * 80), (184, 191, z(d["remessa"], 8)),
             (192, 199, data(agora, "ddmmyyyy")), (200, 207, "0" * 8), (208, 240, " " * 33)]]
    n = 0
    for t in d["titulos"]:
        s = t["sacado"]
        w = carteira_larga(t["carteira"], 2)
        nn, dv = nosso_e_dv(ced, t)
        juros, desconto = cents(t, "juros") > 0, cents(t, "desconto") > 0
        protesto = bool(t.get("data_protesto")) and dias_protesto(t) > 0
        baixa = bool(t.get("data_baixa")) and t["data_baixa"] > t["vencimento"]
        esp = t.get("especie", "DM")
        esp = z(ESP240.index(esp) + 1, 2) if esp in ESP240 else "99"
        emissao = {"banco_emite": "1", "banco_reemite": "4", "banco_nao_reemite": "5"}.get(ced.get("respon"), "2")
        cep = digitos(s.get("cep"))
        multa = float(t.get("multa") or 0) > 0
        n += 1
        recs.append(cabeca_240("237", n, "P", "01") + [
            (18, 22, z(digitos(ced["agencia"]), 5)), (23, 23, agdv), (24, 35, ct), (36, 36, ctdv), (37, 37, " "),
            (38, 40, z(int(w), 3)), (41, 45, "00000"), (46, 56, nn), (57, 57, dv), (58, 58, "1"), (59, 60, "11"),
            (61, 62, emissao * 2), (63, 77, a(t["documento"], 15)), (78, 85, data(t.get("vencimento"), "ddmmyyyy")),
            (86, 100, z(centavos(t["valor"]), 15)), (101, 106, "000000"), (107, 108, esp),
            (109, 109, "A" if t.get("aceite") else "N"), (110, 117, data(t.get("data_documento"), "ddmmyyyy")),
            (118, 118, "1" if juros else "3"), (119, 126, data(t.get("data_juros"), "ddmmyyyy") if juros else "0" * 8),
            (127, 141, z(cents(t, "juros"), 15)),
            (142, 142, ("2" if t.get("tipo_desconto") == "percentual" else "1") if desconto else "0"),
            (143, 150, data(t.get("data_desconto"), "ddmmyyyy") if desconto and t.get("data_desconto") else "0" * 8),
            (151, 165, z(cents(t, "desconto"), 15)), (166, 180, z(cents(t, "iof"), 15)),
            (181, 195, z(cents(t, "abatimento"), 15)), (196, 220, a(t.get("seu_numero") or t["documento"], 25)),
            (221, 221, "1" if protesto else "3"), (222, 223, z(dias_protesto(t) if protesto else 0, 2)),
            (224, 224, "1" if baixa else "2"), (225, 227, z((datetime.date.fromisoformat(t["data_baixa"]) -
                                                             datetime.date.fromisoformat(t["vencimento"])).days, 3)
                                                if baixa else "000"),
            (228, 229, "09"), (230, 239, "0" * 10), (240, 240, " ")])
        recs.append(cabeca_240("237", n + 1, "Q", "01") + [
            (18, 18, "2" if s.get("pessoa") == "juridica" else "1"), (19, 33, z(digitos(s.get("cnpjcpf")) or 0, 15)),
            (34, 73, a(s["nome"], 40)),
            (74, 113, a(" ".join([s.get("logradouro", ""), s.get("numero", ""), s.get("complemento", "")]), 40)),
            (114, 128, a(s.get("bairro"), 15)), (129, 133, z(cep[:5] or 0, 5)), (134, 136, a(cep[5:], 3)),
            (137, 151, a(s.get("cidade"), 15)), (152, 153, a(s.get("uf"), 2)), (154, 154, "0"), (155, 169, "0" * 15),
            (170, 209, " " * 40), (210, 212, "000"), (213, 232, " " * 20), (233, 240, " " * 8)])
        recs.append(cabeca_240("237", n + 2, "R", "01") + [
            (18, 18, "0"), (19, 26, "0" * 8), (27, 41, "0" * 15), (42, 42, "0"), (43, 50, "0" * 8), (51, 65, "0" * 15),
            (66, 66, ("1" if t.get("multa_fixa") else "2") if multa else "0"),
            (67, 74, data(t.get("data_multa") or (datetime.date.fromisoformat(t["vencimento"]) +
                                                   datetime.timedelta(days=1)).isoformat(), "ddmmyyyy")
             if multa else "0" * 8),
            (75, 89, z(centesimos(t.get("multa") or 0), 15)), (90, 99, " " * 10), (100, 139, " " * 40),
            (140, 179, " " * 40), (180, 199, " " * 20), (200, 207, "0" * 8), (208, 210, "000"), (211, 215, "0" * 5),
            (216, 216, " "), (217, 228, "0" * 12), (229, 229, " "), (230, 230, " "), (231, 231, "3"),
            (232, 240, " " * 9)])
        n += 2
    return recs + rodape_240("237", len(recs), "0" * 6)


# ---------------------------------------------------------------- returns, read by the generic readers

MOTIVOS_FIXTURE = {2: [0], 3: [2, 7, 9], 6: [15], 9: [10], 10: [14], 15: [0], 17: [15], 24: [48], 27: [77],
                   28: [55, 99], 29: [78], 30: [85], 32: [94], 26: [1], 35: [84]}


def codigos(layout):
    return sorted(set(TIPOS240 if layout == "240" else TIPOS400) | set(TIPOS_COMUNS)) + [99]


def retorno(layout, d):
    ced = d["cedente"]
    hoje = datetime.datetime.fromisoformat(d["agora"])
    cnpj = digitos(ced["cnpjcpf"])
    linhas, esperado = [], []
    if layout == "400":
        linhas.append(monta([(1, 11, "02RETORNO01"), (12, 26, a("COBRANCA", 15)), (27, 46, z(digitos(ced["codigo"]), 20)),
                             (47, 76, a(ced["nome"], 30)), (77, 79, "237"), (80, 94, a("BRADESCO", 15)),
                             (95, 100, hoje.strftime("%d%m%y")), (101, 108, " " * 8), (109, 113, z(d["arquivo"], 5)),
                             (114, 379, " " * 266), (380, 385, hoje.strftime("%d%m%y")), (386, 394, " " * 9),
                             (395, 400, "000001")], 400))
    else:
        linhas.append(monta([(1, 3, "237"), (4, 7, "0000"), (8, 8, "0"), (9, 17, " " * 9), (18, 18, "2"),
                             (19, 32, z(cnpj, 14)), (33, 52, "0" * 20), (53, 57, z(digitos(ced["agencia"]), 5)),
                             (58, 58, a(ced.get("agencia_digito"), 1)), (59, 70, z(digitos(ced["conta"]), 12)),
                             (71, 71, a(ced.get("conta_digito"), 1)), (72, 72, " "), (73, 102, a(ced["nome"], 30)),
                             (103, 132, a("BRADESCO", 30)), (133, 142, " " * 10), (143, 143, "2"),
                             (144, 151, hoje.strftime("%d%m%Y")), (152, 157, "120000"), (158, 163, z(d["arquivo"], 6)),
                             (164, 240, " " * 77)], 240))
        linhas.append(monta([(1, 3, "237"), (4, 7, "0001"), (8, 8, "1"), (9, 240, " " * 232)], 240))
    for i, cod in enumerate(codigos(layout)):
        s = 1000 + i
        nn = z(s, 11)
        venc = datetime.date(2025, 3, 10) + datetime.timedelta(days=i)
        valor = 10000 + 111 * i
        pago = valor + 50 if cod in PAGAMENTOS[layout] else 0
        motivos = MOTIVOS_FIXTURE.get(cod, [])
        tipo = tipo_bradesco(layout, cod)
        if layout == "400":
            if cod == 19:
                mot_cod, mot_txt = ["A"], ["A - Aceito"]
                campo_motivos = "0" * 10
            else:
                mot_cod, mot_txt = [], []
                cinco = (motivos + [0] * 5)[:5]
                for k, m in enumerate(cinco):
                    if (k == 0 and cod in (2, 6, 9, 10, 15, 17)) or m != 0:
                        mot_cod.append(z(m, 2))
                        mot_txt.append(motivo_bradesco(tipo, m))
                    elif k == 0:
                        mot_cod.append("00")
                        mot_txt.append("Sem Motivo")
                campo_motivos = "".join(z(m, 2) for m in cinco)
            linhas.append(monta([
                (1, 1, "1"), (2, 3, "02"), (4, 17, z(cnpj, 14)), (18, 21, " " * 4), (22, 24, "009"), (25, 25, " "),
                (26, 29, z(digitos(ced["agencia"]), 4)), (30, 36, z(digitos(ced["conta"]), 7)),
                (37, 37, a(ced.get("conta_digito"), 1)), (38, 62, a("SN%d" % i, 25)), (63, 70, " " * 8), (71, 81, nn),
                (82, 82, "0"), (83, 108, " " * 26), (109, 110, z(cod, 2)), (111, 116, hoje.strftime("%d%m%y")),
                (117, 126, a("DOC%d" % i, 10)), (127, 146, " " * 20), (147, 152, venc.strftime("%d%m%y")),
                (153, 165, z(valor, 13)), (166, 168, "237"), (169, 172, "1234"), (173, 175, " " * 3),
                (176, 188, z(250, 13)), (189, 201, z(0, 13)), (202, 214, " " * 13), (215, 227, z(0, 13)),
                (228, 240, z(0, 13)), (241, 253, z(0, 13)), (254, 266, z(pago, 13)), (267, 279, z(50 if pago else 0, 13)),
                (280, 292, z(0, 13)), (293, 294, "  "), (295, 295, "A" if cod == 19 else " "),
                (296, 301, hoje.strftime("%d%m%y") if pago else "000000"), (302, 318, " " * 17),
                (319, 328, campo_motivos), (329, 394, " " * 66), (395, 400, z(len(linhas) + 1, 6))], 400))
        else:
            mot_cod = [z(m, 2) for m in motivos if m != 0]
            mot_txt = [motivo_bradesco(tipo, m) for m in motivos if m != 0]
            n = len(linhas) - 1
            linhas.append(monta(cabeca_240("237", n, "T", z(cod, 2)) + [
                (18, 22, z(digitos(ced["agencia"]), 5)), (23, 23, a(ced.get("agencia_digito"), 1)),
                (24, 35, z(digitos(ced["conta"]), 12)), (36, 36, a(ced.get("conta_digito"), 1)), (37, 37, " "),
                (38, 38, " "), (39, 40, "09"), (41, 45, "00000"), (46, 56, nn), (57, 57, "0"), (58, 58, "1"),
                (59, 73, a("DOC%d" % i, 15)), (74, 81, venc.strftime("%d%m%Y")), (82, 96, z(valor, 15)),
                (97, 99, "237"), (100, 104, "01234"), (105, 105, " "), (106, 130, a("SN%d" % i, 25)), (131, 132, "09"),
                (133, 133, "2"), (134, 148, z(cnpj, 15)), (149, 188, a("PAGADOR %d" % i, 40)), (189, 198, " " * 10),
                (199, 213, z(250, 15)), (214, 223, "".join(z(m, 2) for m in motivos).ljust(10, "0")),
                (224, 240, " " * 17)], 240))
            linhas.append(monta(cabeca_240("237", n + 1, "U", z(cod, 2)) + [
                (18, 32, z(50 if pago else 0, 15)), (33, 47, z(0, 15)), (48, 62, z(0, 15)), (63, 77, z(0, 15)),
                (78, 92, z(pago, 15)), (93, 107, z(pago, 15)), (108, 122, z(0, 15)), (123, 137, z(0, 15)),
                (138, 145, hoje.strftime("%d%m%Y")), (146, 153, hoje.strftime("%d%m%Y") if pago else "0" * 8),
                (154, 240, " " * 87)], 240))
        esperado.append({
            "tipo": tipo, "codigo": z(cod, 2), "descricao": descricao_bradesco(layout, cod), "motivos": mot_cod,
            "descricoes": mot_txt, "nosso_numero": s, "valor": "%d.%02d" % (valor // 100, valor % 100),
            "pago": "%d.%02d" % (pago // 100, pago % 100), "vencimento": venc.isoformat(), "documento": "DOC%d" % i,
            "pagamento": cod in PAGAMENTOS[layout], "liquidacao": ""})
    if layout == "400":
        linhas.append("9" + "2" + "01" + "237" + " " * 387 + z(len(linhas) + 1, 6))
    else:
        linhas.append("237" + "0001" + "5" + " " * 9 + z(len(linhas), 6) + " " * 217)
        linhas.append("237" + "9999" + "9" + " " * 9 + "000001" + z(len(linhas) + 1, 6) + "0" * 6 + " " * 205)
    return linhas, esperado


def main(args):
    principal(args, lambda ced, t, d: boleto_bradesco(ced, t),
              lambda layout, d: registros_bradesco_400(d) if layout == "400" else registros_bradesco_240(d), retorno)
