#!/usr/bin/env python3
"""The reference of Banco do Brasil (001), written from the bank's published rules and
our transcription of its layouts; boleto_ref.py brasil <subcommand> runs it.

  boletos              {"cedente", "titulos", "api"} -> barcode, line, own-number digit,
                       printed own number and the published line rule, per title
  confere LAYOUT FILE DADOS
                       re-reads a CNAB 400 or 240 remittance field by field
  retorno LAYOUT FILE DADOS
                       writes a return with every occurrence code of the layout (and an
                       unlisted one) and prints what each title read must hold
  liquida REMESSA RETORNO [--data AAAA-MM-DD] [--tarifa CENTAVOS] [--letra N]
                       the bank's CNAB 400 return for a remittance the program wrote:
                       each title of it settled ("06", paid its face value on the
                       date, credited that day, the fee charged), the Nth title's paid
                       amount with a letter in it when asked; prints each title settled

The dados file holds the beneficiary, the titles and the clock of a test (tests/dados/
brasil.json, with the test's changes). Banco da Amazônia (ref_amazonia.py) reuses the
code tables and the return lines below.
"""
import datetime
import json
import sys

from boleto_ref import a, calc, centavos, confere, data, digitos, dias, fator_vencimento, linha_valida, maiusculas, \
    mod10, mod11_barras, monta, sem_acentos, z

# ---------------------------------------------------------------- shared helpers


def linha_digitavel(barras):
    """The digitable line of a 44-digit barcode: three fields with their modulo-10
    digits, the barcode digit, factor and value."""
    def campo(x):
        x = x + str(mod10(x))
        return x[:5] + "." + x[5:]
    return " ".join([campo(barras[0:4] + barras[19:24]), campo(barras[24:34]), campo(barras[34:44]), barras[4],
                     barras[5:19]])


def barras_de(corpo43):
    """The 44 digits: the 43 with the modulo-11 digit after the fourth."""
    assert len(corpo43) == 43 and corpo43.isdigit(), corpo43
    return corpo43[:4] + str(mod11_barras(corpo43)) + corpo43[4:]


def cedente_do_titulo(ced, t):
    """The beneficiary of a slip case: a title may carry its own agreement or modality."""
    return dict(ced, **{k: t[k] for k in ("convenio", "modalidade") if k in t})


def saida_boleto(barras, dv, impresso):
    linha = linha_digitavel(barras)
    return {"barras": barras, "linha": linha, "dv": dv, "impresso": impresso, "valida": linha_valida(linha)}


def carteira_larga(c, largura):
    """The wallet as the component keeps it: a number zero-filled to the bank's width."""
    c = (c or "").strip()
    return z(int(c), largura) if c.isdigit() and int(c) > 0 else c


def seq(t):
    return int(digitos(t.get("nosso_numero")) or 0)


def mais_tarde(*datas):
    v = [x for x in datas if x]
    return max(v) if v else ""


def dias_protesto(t):
    return dias(t["vencimento"], t["data_protesto"]) if t.get("data_protesto") and t.get("vencimento") else 0


def cents(t, campo):
    return centavos(t.get(campo) or "0")


def centesimos(x):
    """A percentage (or an amount in reais) in hundredths, half to even."""
    from decimal import Decimal, ROUND_HALF_EVEN
    return int((Decimal(str(x)) * 100).quantize(Decimal(1), rounding=ROUND_HALF_EVEN))


def rodape_240(banco, n_registros, uso=" " * 6):
    lote = [(1, 3, banco), (4, 7, "0001"), (8, 8, "5"), (9, 17, " " * 9), (18, 23, z(n_registros, 6)),
            (24, 115, "0" * 92), (116, 240, " " * 125)]
    arquivo = [(1, 3, banco), (4, 7, "9999"), (8, 8, "9"), (9, 17, " " * 9), (18, 23, "000001"),
               (24, 29, z(n_registros + 2, 6)), (30, 35, uso), (36, 240, " " * 205)]
    return [lote, arquivo]


def escreve(arquivo, linhas):
    with open(arquivo, "wb") as f:
        f.write(("\r\n".join(linhas) + "\r\n").encode("cp1252"))


def conclui(erros):
    for e in erros:
        print(e)
    sys.exit(1 if erros else 0)


def principal(args, boleto, registros, retorno):
    """The subcommands of a bank's module: boleto(cedente, titulo, dados) gives a slip,
    registros(layout, dados) a remittance's fields, retorno(layout, dados) the lines of
    a return and what each title read must hold."""
    cmd = args[0]
    if cmd == "boletos":
        d = json.load(sys.stdin)
        json.dump([boleto(cedente_do_titulo(d["cedente"], t), t, d) for t in d["titulos"]], sys.stdout)
    elif cmd == "confere":
        d = json.load(open(args[3], encoding="utf-8"))
        conclui(confere(args[1], args[2], d, registros(args[1], d)))
    elif cmd == "retorno":
        d = json.load(open(args[3], encoding="utf-8"))
        linhas, esperado = retorno(args[1], d)
        escreve(args[2], linhas)
        json.dump(esperado, sys.stdout, ensure_ascii=False)
    else:
        sys.exit("comando desconhecido: " + cmd)


# ---------------------------------------------------------------- the codes

# Return code -> kind, by layout, then the common table.
TIPOS240 = {3: "toRetornoRegistroRecusado", 4: "toRetornoTransferenciaCarteiraEntrada",
            5: "toRetornoTransferenciaCarteiraBaixa", 15: "toRetornoBaixadoFrancoPagamento",
            17: "toRetornoLiquidadoSemRegistro", 20: "toRetornoRecebimentoInstrucaoSustarProtesto",
            24: "toRetornoRetiradoDeCartorio", 25: "toRetornoBaixaPorProtesto", 26: "toRetornoInstrucaoRejeitada",
            27: "toRetornoAlteracaoUsoCedente", 28: "toRetornoDebitoTarifas", 29: "toRetornoOcorrenciasDoSacado",
            30: "toRetornoAlteracaoDadosRejeitados", 50: "toRetornoChequePendenteCompensacao",
            85: "toRetornoInclusaoDeNegativacao", 86: "toRetornoExclusaoDeNegativacao"}
TIPOS400 = {3: "toRetornoComandoRecusado", 5: "toRetornoLiquidadoSemRegistro", 7: "toRetornoLiquidadoPorConta",
            8: "toRetornoLiquidadoSaldoRestante", 10: "toRetornoBaixaSolicitada", 15: "toRetornoLiquidadoEmCartorio",
            16: "toRetornoConfirmacaoAlteracaoJurosMora", 20: "toRetornoDebitoEmConta",
            21: "toRetornoNomeSacadoAlterado", 22: "toRetornoEnderecoSacadoAlterado", 24: "toRetornoProtestoSustado",
            25: "toRetornoJurosDispensados", 28: "toRetornoManutencaoTituloVencido", 31: "toRetornoDescontoConcedido",
            32: "toRetornoDescontoCancelado", 33: "toRetornoDescontoRetificado", 34: "toRetornoAlterarDataDesconto",
            35: "toRetornoRecebimentoInstrucaoAlterarJuros", 36: "toRetornoRecebimentoInstrucaoDispensarJuros",
            37: "toRetornoDispensarIndexador", 38: "toRetornoDispensarPrazoLimiteRecebimento",
            39: "toRetornoAlterarPrazoLimiteRecebimento", 46: "toRetornoChequePendenteCompensacao",
            72: "toRetornoTipoCobrancaAlterado", 85: "toRetornoInclusaoDeNegativacao",
            86: "toRetornoExclusaoDeNegativacao", 96: "toRetornoDespesasProtesto", 97: "toRetornoProtestoSustado",
            98: "toRetornoDebitoCustasAntecipadas"}
TIPOS_COMUNS = {2: "toRetornoRegistroConfirmado", 6: "toRetornoLiquidado", 9: "toRetornoBaixaAutomatica",
                11: "toRetornoTituloEmSer", 12: "toRetornoAbatimentoConcedido", 13: "toRetornoAbatimentoCancelado",
                14: "toRetornoVencimentoAlterado", 19: "toRetornoRecebimentoInstrucaoProtestar",
                23: "toRetornoEntradaEmCartorio", 44: "toRetornoChequeDevolvido"}
OUTRAS = "toRetornoOutrasOcorrencias"
# The codes that tell a title was paid (the texts say "Liquidação", "Liquidado").
PAGAMENTOS = {"240": {6, 17}, "400": {5, 6, 7, 8, 15}}


def tipo_bb(layout, cod, amazonia=False):
    if amazonia:
        if cod == 3:
            return "toRetornoRegistroRecusado"
        if cod == 9:
            return "toRetornoBaixaAutomatica" if layout == "240" else OUTRAS
        if cod in (85, 86):
            return OUTRAS
    t = (TIPOS240 if layout == "240" else TIPOS400).get(cod) or TIPOS_COMUNS.get(cod)
    return t or OUTRAS


def descricao_lida_bb(layout, cod, amazonia=False):
    """The bank's text of a code read: the code's text when the bank knows the code."""
    if tipo_bb(layout, cod, amazonia) != OUTRAS:
        t = (DESC240 if layout == "240" else DESC400).get(cod)
        if t is not None:
            return t
    return "%02d - Ocorrência sem descrição" % cod


def outros_motivos(m):
    return "%02d - Outros Motivos" % m


def motivo_bb(layout, tipo, m):
    """The reason's text by the kind's table."""
    if layout == "400":
        tabela = {"toRetornoComandoRecusado": REJ400, "toRetornoConfirmacaoPedidoExclNegativacao": EXCL_NEG,
                  "toRetornoExclusaoDeNegativacao": EXCL_NEG, "toRetornoConfirmacaoRecebPedidoNegativacao": INCL_NEG,
                  "toRetornoInclusaoDeNegativacao": INCL_NEG, "toRetornoLiquidado": LIQ400,
                  "toRetornoLiquidadoEmCartorio": LIQ400, "toRetornoLiquidadoPorConta": LIQ400,
                  "toRetornoLiquidadoSaldoRestante": LIQ400, "toRetornoLiquidadoSemRegistro": LIQ400,
                  "toRetornoTipoCobrancaAlterado": TRANSF, "toRetornoTituloPagoEmCheque": TRANSF}.get(tipo)
        return outros_motivos(m) if tabela is None else tabela.get(m, "")
    tabela = {"toRetornoBaixaAutomatica": LIQ_CANAL, "toRetornoLiquidado": LIQ_CANAL,
              "toRetornoLiquidadoSemRegistro": LIQ_CANAL, "toRetornoConfirmacaoPedidoExclNegativacao": EXCL_NEG,
              "toRetornoExclusaoDeNegativacao": EXCL_NEG, "toRetornoConfirmacaoRecebPedidoNegativacao": INCL_NEG,
              "toRetornoInclusaoDeNegativacao": INCL_NEG, "toRetornoDebitoTarifas": TARIFAS,
              "toRetornoRegistroRecusado": REJ240}.get(tipo)
    r = outros_motivos(m) if tabela is None else tabela.get(m, "")
    if tipo in ("toRetornoBaixaAutomatica", "toRetornoBaixaSolicitada", "toRetornoDebitoEmConta") and m in BAIXA:
        r = BAIXA[m]
    if tipo == "toRetornoRegistroConfirmado" and m in ENTRADA:
        r = ENTRADA[m]
    return r


def motivo_amazonia(layout, tipo, m):
    if tipo in ("toRetornoBaixado", "toRetornoBaixaSolicitada", "toRetornoDebitoEmConta"):
        return "15-Protestado" if (m == 15 and layout == "400") else BAIXA.get(m, "")
    tabela = {"toRetornoComandoRecusado": REJ400, "toRetornoDebitoTarifas": TARIFAS, "toRetornoLiquidado": LIQ400,
              "toRetornoLiquidadoAposBaixaOuNaoRegistro": LIQ400, "toRetornoLiquidadoEmCartorio": LIQ400,
              "toRetornoLiquidadoPorConta": LIQ400, "toRetornoLiquidadoSemRegistro": LIQ400,
              "toRetornoTituloPagoEmCheque": LIQ400, "toRetornoRegistroConfirmado": ENTRADA,
              "toRetornoTipoCobrancaAlterado": TRANSF}.get(tipo)
    return "" if tabela is None else tabela.get(m, "")


# The texts of the codes and reasons, keyed as the bank lists them.
LIQ_CANAL = {
    1: '01-Por saldo', 2: '02-Parcial', 3: '03-No proprio banco', 4: '04-Compensacao eletronica',
    5: '05-Compensacao convencional', 6: '06-Por meio eletronico', 7: '07-Apos feriado local', 8: '08-Em cartorio',
    9: '09-Comandada banco', 10: '10-Comandada cliente arquivo', 11: '11-Comandada cliente on-line',
    12: '12-Decurso prazo - cliente', 13: '13-Decurso prazo - banco',
    30: '30-Liquidação no Guichê de Caixa em cheque', 99: '99-Liquidado por agendamento',
}
EXCL_NEG = {
    1: '01-Exclusão cancelada', 2: '02-Negativação excluída no agente negativador',
    3: '03-Negativação excluída - devolução pelos correios',
    4: '04-Negativação excluída - data de ocorrência decursada',
    5: '05-Negativação excluída - determinação judicial', 6: '06-Negativação excluída - contestação do interessado',
    7: '07-Negativação excluída - carta não retornou do correio',
    8: '08-Exclusão negativação recusada - registro inexistente',
    15: '09-Exclusão negativação recusada - motivos diversos',
}
INCL_NEG = {
    1: '01-Negativação aceita no BB', 2: '02-Negativação aceita no agente negativador', 3: '03-Inclusão cancelada',
    4: '04-Negativação recusada - pagador menor de idade',
    5: '05-Negativação recusada - espécie do boleto não permitida',
    6: '06-Negativação recusada - beneficiário não é PJ', 7: '07-Negativação recusada - moeda do boleto não é Real',
    8: '08-Negativação recusada - endereço do pagador inválido', 9: '09-Negativação recusada pelo agente negativado',
    10: '10-Negativação recusada - situação do boleto não permite NGTV',
    11: '11-Negativação recusada - cadastro do benef. desatualizado',
    12: '12-Negativação recusada - boleto inexistente', 13: '13-Negativação recusada - pagador não identificado',
    14: '14-Recusa de tarifação de negativação', 15: '15-Negativação recusada - motivos diversos',
}
TARIFAS = {
    1: '01-Tarifa de Extrato de Posição', 2: '02-Tarifa de Manutenção de Título Vencido', 3: '03-Tarifa de Sustação',
    4: '04-Tarifa de Protesto', 5: '05-Tarifa de Outras Instruções', 6: '06-Tarifa de Outras Ocorrências',
    7: '07-Tarifa de Envio de Duplicata ao Sacado', 8: '08-Custas de Protesto',
    9: '09-Custas de Sustação de Protesto', 10: '10-Custas de Cartório Distribuidor', 11: '11-Custas de Edital',
    12: '12-Tarifa Sobre Devolução de Título Vencido', 13: '13-Tarifa Sobre Registro Cobrada na Baixa/Liquidação',
    14: '14-Tarifa Sobre Reapresentação Automática', 15: '15-Tarifa Sobre Rateio de Crédito',
    16: '16-Tarifa Sobre Informações Via Fax', 17: '17-Tarifa Sobre Prorrogação de Vencimento',
    18: '18-Tarifa Sobre Alteração de Abatimento/Desconto', 19: '19-Tarifa Sobre Arquivo mensal (Em Ser)',
    20: '20-Tarifa Sobre Emissão de Bloqueto Pré-Emitido pelo Banco',
}
REJ240 = {
    1: '01-Codigo do banco invalido', 2: '02-Codigo do registro detalhe invalido',
    3: '03-Codigo do segmento invalido', 4: '04-Codigo do movimento nao permitido para carteira',
    5: '05-Codigo de movimento invalido', 6: '06-Tipo/numero de inscricao do cedente Invalidos',
    7: '07-Agencia/Conta/DV invalido', 8: '08-Nosso numero invalido', 9: '09-Nosso numero duplicado',
    10: '10-Carteira invalida', 11: '11-Forma de cadastramento do titulo invalido',
    12: '12-Tipo de documento invalido', 13: '13-Identificacao da emissao do bloqueto invalida',
    14: '14-Identificacao da distribuicao do bloqueto invalida', 15: '15-Caracteristicas da cobranca incompativeis',
    16: '16-Data de vencimento invalida', 17: '17-Data de vencimento anterior a data de emissao',
    18: '18-Vencimento fora do prazo de operacao',
    19: '19-Titulo a cargo de Bancos Correspondentes com vencimento inferior XX dias',
    20: '20-Valor do titulo invalido', 21: '21-Especie do titulo invalida',
    22: '22-Especie nao permitida para a carteira', 23: '23-Aceite invalido', 24: '24-Data da emissao invalida',
    25: '25-Data da emissao posterior a data', 26: '26-Codigo de juros de mora invalido',
    27: '27-Valor/Taxa de juros de mora invalido', 28: '28-Codigo do desconto invalido',
    29: '29-Valor do desconto maior ou igual ao valor do titulo ', 30: '30-Desconto a conceder nao confere',
    31: '31-Concessao de desconto - ja existe desconto anterior', 32: '32-Valor do IOF invalido',
    33: '33-Valor do abatimento invalido', 34: '34-Valor do abatimento maior ou igual ao valor do titulo',
    35: '35-Abatimento a conceder nao confere', 36: '36-Concessao de abatimento - ja existe abatimento anterior',
    37: '37-Codigo para protesto invalido', 38: '38-Prazo para protesto invalido',
    39: '39-Pedido de protesto nao permitido para o titulo', 40: '40-Titulo com ordem de protesto emitida',
    41: '41-Pedido de cancelamento/sustacao para titulos sem instrucao de protesto',
    42: '42-Codigo para baixa/devolucao invalido', 43: '43-Prazo para baixa/devolucao invalido',
    44: '44-Codigo da moeda invalido', 45: '45-Nome do sacado nao informado',
    46: '46-Tipo/numero de inscricao do sacado invalidos', 47: '47-Endereco do sacado nao informado',
    48: '48-CEP invalido', 49: '49-CEP sem praca de cobranca /nao localizado',
    50: '50-CEP referente a um Banco Correspondente', 51: '51-CEP incompativel com a unidade da federacao',
    52: '52-Unidade da federacao invalida', 53: '53-Tipo/numero de inscricao do sacador/avalista invalidos',
    54: '54-Sacador/Avalista nao informado', 55: '55-Nosso numero no Banco Correspondente nao informado',
    56: '56-Codigo do Banco Correspondente nao informado', 57: '57-Codigo da multa invalido',
    58: '58-Data da multa invalida', 59: '59-Valor/Percentual da multa invalido',
    60: '60-Movimento para titulo nao cadastrado', 61: '61-Alteracao da agencia cobradora/dv invalida',
    62: '62-Tipo de impressao invalido', 63: '63-Entrada para titulo ja cadastrado',
    64: '64-Numero da linha invalido', 65: '65-Codigo do banco para debito invalido',
    66: '66-Agencia/conta/DV para debito invalido',
    67: '67-Dados para debito incompativel com a identificacao da emissao do bloqueto',
    88: '88-Arquivo em duplicidade', 99: '99-Contrato inexistente',
    101: 'Rejeição da alteração do número controle do participante',
    102: 'Rejeição da alteração dos dados do Pagador', 103: 'Rejeição da alteração dos dados do Sacador/avalista',
    104: 'Pagador DDA', 105: 'Registro Rejeitado – Título já Liquidado',
    106: 'Código do Convenente Inválido ou Encerrado', 107: 'Título já se encontra na situação Pretendida',
    108: 'Valor do Abatimento inválido para cancelamento', 109: 'Não autoriza pagamento parcial',
}
BAIXA = {
    0: '00-Solicitada pelo cliente', 14: '14-Protestado', 15: '15-Título Excluído',
    18: '18-Por alteração de carteira', 19: '19-Débito automático', 31: '31-Liquidado anteriormente',
    32: '32-Habilitado em processo', 33: '33-Incobrável por nosso intermédio',
    34: '34-Transferido para créditos em liquidação', 46: '46-Por alteração da variação',
    47: '47-Por alteração da variação', 51: '51-Acerto', 90: '90-Baixa automática',
}
ENTRADA = {
    0: '00-Por meio magnético', 11: '11-Por via convencional', 16: '16-Por alteração do código do cedente',
    17: '17-Por alteração da variação', 18: '18-Por alteração de carteira',
}
REJ400 = {
    1: '01-Identificação inválida', 2: '02-Variação da carteira inválida',
    3: '03-Valor dos juros por um dia inválido', 4: '04-Valor do desconto inválido',
    5: '05-Espécie de título inválida para carteira', 6: '06-Espécie de valor variável inválido',
    7: '07-Prefixo da agência usuária inválido', 8: '08-Valor do título/apólice inválido',
    9: '09-Data de vencimento inválida', 10: '10-Fora do prazo', 11: '11-Inexistência de margem para desconto',
    12: '12-O Banco não tem agência na praça do sacado', 13: '13-Razões cadastrais',
    14: '14-Sacado interligado com o sacador', 15: '15-Título sacado contra orgão do Poder Público',
    16: '16-Título preenchido de forma irregular', 17: '17-Título rasurado',
    18: '18-Endereço do sacado não localizado ou incompleto', 19: '19-Código do cedente inválido',
    20: '20-Nome/endereco do cliente não informado /ECT/', 21: '21-Carteira inválida',
    22: '22-Quantidade de valor variável inválida', 23: '23-Faixa nosso número excedida',
    24: '24-Valor do abatimento inválido', 25: '25-Novo número do título dado pelo cedente inválido',
    26: '26-Valor do IOF de seguro inválido', 27: '27-Nome do sacado/cedente inválido ou não informado',
    28: '28-Data do novo vencimento inválida', 29: '29-Endereco não informado',
    30: '30-Registro de título já liquidado', 31: '31-Numero do bordero inválido',
    32: '32-Nome da pessoa autorizada inválido', 33: '33-Nosso número já existente',
    34: '34-Numero da prestação do contrato inválido', 35: '35-Percentual de desconto inválido',
    36: '36-Dias para fichamento de protesto inválido', 37: '37-Data de emissão do título inválida',
    38: '38-Data do vencimento anterior a data da emissão do título',
    39: '39-Comando de alteração indevido para a carteira', 40: '40-Tipo de moeda inválido',
    41: '41-Abatimento não permitido', 42: '42-CEP do sacado inválido /ECT/',
    43: '43-Codigo de unidade variavel incompativel com a data emissão do título',
    44: '44-Dados para debito ao sacado inválidos', 45: '45-Carteira', 46: '46-Convenio encerrado',
    47: '47-Título tem valor diverso do informado', 48: '48-Motivo de baixa inválido para a carteira',
    49: '49-Abatimento a cancelar não consta do título', 50: '50-Comando incompativel com a carteira',
    51: '51-Codigo do convenente inválido', 52: '52-Abatimento igual ou maior que o valor do título',
    53: '53-Título já se encontra situação pretendida', 54: '54-Título fora do prazo admitido para a conta 1',
    55: '55-Novo vencimento fora dos limites da carteira', 56: '56-Título não pertence ao convenente',
    57: '57-Variação incompativel com a carteira', 58: '58-Impossivel a transferencia para a carteira indicada',
    59: '59-Título vencido em transferencia para a carteira 51',
    60: '60-Título com prazo superior a 179 dias em transferencia para carteira 51',
    61: '61-Título já foi fichado para protesto',
    62: '62-Alteração da situação de debito inválida para o codigo de responsabilidade',
    63: '63-DV do nosso número inválido', 64: '64-Título não passivel de debito/baixa - situação anormal',
    65: '65-Título com ordem de não protestar-não pode ser encaminhado a cartorio',
    66: '66-Número do documento do sacado (CNPJ/CPF) inválido', 67: '66-Título/carne rejeitado',
    68: '68-Código/Data/Percentual de multa inválido', 69: '69-Valor/Percentual de Juros Inválido',
    70: '70-Título já se encontra isento de juros', 71: '71-Código de Juros Inválido',
    72: '72-Prefixo da Ag. cobradora inválido', 73: '73–Numero do controle do participante inválido',
    74: '74–Cliente não cadastrado no CIOPE (Desconto/Vendor)',
    75: '75–Qtde. de dias do prazo limite p/ recebimento de título vencido inválido',
    76: '76–Titulo excluído automaticamente por decurso deprazo CIOPE (Desconto/Vendor)',
    77: '77–Titulo vencido transferido para a conta 1 – Carteira vinculada', 80: '80-Nosso número inválido',
    81: '81-Data para concessão do desconto inválida', 82: '82-CEP do sacado inválido',
    83: '83-Carteira/variação não localizada no cedente', 84: '84-Título não localizado na existencia',
    99: '99-Outros motivos',
}
LIQ400 = {
    1: '01-Liquidação normal', 2: '02-Liquidação parcial', 3: '03-Liquidação por saldo',
    4: '04-Liquidação com cheque a compensar', 5: '05-Liquidação de título sem registro (carteira 7 tipo 4)',
    7: '07-Liquidação na apresentação', 9: '09-Liquidação em cartório',
}
TRANSF = {
    0: '00-Transferência de título de cobrança simples para descontada ou vice-versa',
    52: '52-Reembolso de título vendor ou descontado',
}
DESC240 = {
    2: '02 – Entrada confirmada', 3: '03 – Entrada Rejeitada', 4: '04 – Transferência de Carteira/Entrada',
    5: '05 – Transferência de Carteira/Baixa', 6: '06 – Liquidação', 9: '09 – Baixa',
    11: '11 – Títulos em Carteira (em ser)', 12: '12 – Confirmação Recebimento Instrução de Abatimento',
    13: '13 – Confirmação Recebimento Instrução de Cancelamento Abatimento',
    14: '14 – Confirmação Recebimento Instrução Alteração de Vencimento', 15: '15 – Franco de Pagamento',
    17: '17 – Liquidação Após Baixa ou Liquidação Título Não Registrado',
    19: '19 – Confirmação Recebimento Instrução de Protesto',
    20: '20 – Confirmação Recebimento Instrução de Sustação/Cancelamento de Protesto', 23: '23 – Remessa a Cartório',
    24: '24 – Retirada de Cartório e Manutenção em Carteira', 25: '25 – Protestado e Baixado',
    26: '26 – Instrução Rejeitada', 27: '27 – Confirmação do Pedido de Alteração de Outros Dados',
    28: '28 – Débito de Tarifas/Custas', 29: '29 – Ocorrências do Sacado', 30: '30 – Alteração de Dados Rejeitada',
    44: '44 – Título pago com cheque devolvido', 50: '50 – Título pago com cheque pendente de compensação',
    85: '85 – Inclusão de Negativação', 86: '86 – Exclusão de Negativação',
}
DESC400 = {
    2: '02-Confirmação de Entrada de Título', 3: '03-Comando recusado', 5: '05-Liquidado sem registro',
    6: '06-Liquidação Normal', 7: '07-Liquidação por Conta', 8: '08-Liquidação por Saldo', 9: '09-Baixa de Título',
    10: '10-Baixa Solicitada', 11: '11-Titulos em Ser', 12: '12-Abatimento Concedido', 13: '13-Abatimento Cancelado',
    14: '14-Alteração de Vencimento do Titulo', 15: '15-Liquidação em Cartório',
    16: '16-Confirmação de alteração de juros de mora',
    19: '19-Confirmação de recebimento de instruções para protesto', 20: '20-Débito em Conta',
    21: '21-Alteração do Nome do Sacado', 22: '22-Alteração do Endereço do Sacado',
    23: '23-Indicação de encaminhamento a cartório', 24: '24-Sustar Protesto', 25: '25-Dispensar Juros',
    28: '28-Manutenção de titulo vencido', 31: '31-Conceder desconto', 32: '32-Não conceder desconto',
    33: '33-Retificar desconto', 34: '34-Alterar data para desconto', 35: '35-Cobrar multa',
    36: '36-Dispensar multa', 37: '37-Dispensar indexador', 38: '38-Dispensar prazo limite para recebimento',
    39: '39-Alterar prazo limite para recebimento', 44: '44-Título pago com cheque devolvido',
    46: '46-Título pago com cheque, aguardando compensação', 72: '72-Alteração de tipo de cobrança',
    85: '85 – Inclusão de Negativação', 86: '86 – Exclusão de Negativação', 96: '96-Despesas de Protesto',
    97: '97-Despesas de Sustação de Protesto', 98: '98-Débito de Custas Antecipadas',
}


# ---------------------------------------------------------------- slips

def convenio(ced):
    return ced["convenio"].strip()


def tamanho_bb(conv, w, nn):
    """The own number's size by the agreement's length and the wallet; more than ten
    significant digits in wallets 16/18 (agreement of 6) or 17/18 (of 7) make 17."""
    L, n = len(conv), len(digitos(nn).lstrip("0"))
    if n > 10 and ((L == 6 and w in ("16", "18")) or (L == 7 and w in ("17", "18"))):
        return 17
    if L <= 4:
        return 7
    if L == 5 or (L == 6 and w in ("12", "15", "17", "18")):
        return 5
    return 11 if L == 6 else 10


def nosso_bb(ced, t, api=False):
    """Agreement and sequence: 4 + 7, 6 + 5, 7 + 10, or the 17 free digits."""
    conv = convenio(ced)
    L, w, s = len(conv), carteira_larga(t["carteira"], 2), seq(t)
    S = tamanho_bb(conv, w, t.get("nosso_numero", ""))
    if w in ("16", "18") and L == 6 and S == 17:
        r = z(s, 17)
    elif L <= 4:
        r = z(conv, 4) + z(s, 7)
    elif L <= 6:
        r = z(conv, 6) + z(s, 5)
    elif len(str(s)) > 10:
        r = z(s, 17)
        assert r.startswith(conv)
    else:
        r = conv + z(s, 10)
    return "000" + r if api else r


def dv_bb(nn):
    """Modulo 11, weights 9 down to 2 from the right; the remainder is the digit, 10 is X."""
    resto = calc(nn, 9, 2, 0, 0)[1]
    return "X" if resto == 10 else str(resto)


def sem_dv_bb(ced, t):
    conv = convenio(ced)
    return len(conv) == 7 or (len(conv) == 6 and tamanho_bb(conv, carteira_larga(t["carteira"], 2),
                                                            t.get("nosso_numero", "")) == 17)


def boleto_bb(ced, t, api=False):
    conv = convenio(ced)
    L, w = len(conv), carteira_larga(t["carteira"], 2)
    S = tamanho_bb(conv, w, t.get("nosso_numero", ""))
    nn = nosso_bb(ced, t, api)
    nb = nn[3:] if api else nn
    cabeca = "001" + "9" + fator_vencimento(t.get("vencimento")) + z(centavos(t["valor"]), 10)
    if w in ("16", "18") and L == 6 and S == 17:
        livre = conv + nb + "21"
    elif L == 7:
        livre = "000000" + nb + w
    else:
        livre = nb + z(digitos(ced["agencia"]), 4) + z(int(digitos(ced["conta"])), 8) + w
    dv = dv_bb(nn)
    return saida_boleto(barras_de(cabeca + livre), dv, nn if sem_dv_bb(ced, t) else nn + "-" + dv)


# ---------------------------------------------------------------- remittances, transcribed

INSTR400 = {"toRemessaBaixar": "02", "toRemessaConcederAbatimento": "04", "toRemessaCancelarAbatimento": "05",
            "toRemessaCancelarDesconto": "32", "toRemessaAlterarVencimento": "06", "toRemessaProtestar": "09",
            "toRemessaCancelarInstrucaoProtestoBaixa": "10", "toRemessaCancelarInstrucaoProtesto": "10",
            "toRemessaDispensarJuros": "11", "toRemessaAlterarNomeEnderecoSacado": "12",
            "toRemessaAlterarNumeroControle": "08", "toRemessaOutrasOcorrencias": "31",
            "toRemessaAlterarControleParticipante": "07", "toRemessaAlterarModalidade": "40",
            "toRemessaDispensarCobrancaDeMulta": "36", "toRemessaAlterarPrazoLimiteDeRecebimento": "39",
            "toRemessaDispensarPrazoLimiteDeRecebimento": "38"}
MOV240 = {"toRemessaBaixar": "02", "toRemessaConcederAbatimento": "04", "toRemessaCancelarAbatimento": "05",
          "toRemessaConcederDesconto": "07", "toRemessaCancelarDesconto": "08", "toRemessaAlterarVencimento": "06",
          "toRemessaProtestar": "09", "toRemessaCancelarInstrucaoProtesto": "10", "toRemessaDispensarJuros": "31",
          "toRemessaAlterarNomeEnderecoSacado": "12"}
ESP400 = {"DM": "01", "NP": "02", "NS": "03", "RC": "05", "LC": "08", "DS": "12", "ND": "13"}
ESP240 = ["CH", "DM", "DMI", "DS", "DSI", "DR", "LC", "NCC", "NCE", "NCI", "NCR", "NP", "NPR", "TM", "TS", "NS", "RC",
          "FAT", "ND", "AP", "ME", "PC"]
EMISSAO = {"banco_emite": "11", "banco_reemite": "41", "banco_nao_reemite": "52"}


def limite_bb(t):
    """Days from the due date to the later of the payment limit and the write-off."""
    fim = mais_tarde(t.get("data_limite"), t.get("data_baixa"))
    return dias(t["vencimento"], fim) if fim and fim > t["vencimento"] else None


def registros_bb_400(d):
    ced, conv = d["cedente"], convenio(d["cedente"])
    v7 = len(conv) > 6
    recs = [[(1, 11, "01REMESSA01"), (12, 26, a("COBRANCA", 15)), (27, 30, z(digitos(ced["agencia"]), 4)),
             (31, 31, a(ced.get("agencia_digito"), 1)), (32, 39, z(int(digitos(ced["conta"])), 8)),
             (40, 40, a(ced.get("conta_digito"), 1)), (41, 46, "000000" if v7 else z(conv, 6)),
             (47, 76, maiusculas(a(ced["nome"], 30))), (77, 79, "001"), (80, 94, a("BANCO DO BRASIL", 15)),
             (95, 100, data(d["agora"], "ddmmyy")), (101, 107, z(d["remessa"], 7))] +
            ([(108, 129, " " * 22), (130, 136, z(conv, 7)), (137, 394, " " * 258)] if v7 else
             [(108, 394, " " * 287)]) + [(395, 400, "000001")]]
    for t in d["titulos"]:
        s, av, msg = t["sacado"], t["sacado"].get("avalista", {}), t.get("mensagem", [])
        w = carteira_larga(t["carteira"], 2)
        W = int(w)
        if W in (11, 31, 51) or (W in (12, 15, 17) and ced.get("respon", "cliente") != "cliente"):
            nn, dv = "0" * 20, " "
        else:
            nn = nosso_bb(ced, t)
            dv = dv_bb(nn)
        cobranca = {"vinculada": "02VIN", "descontada": "04DSC", "vendor": "08VDR"}.get(ced.get("carac"), " " * 5) \
            if W in (11, 17) else " " * 5
        instr = INSTR400.get(t.get("ocorrencia"), "01")
        i1, i2 = t.get("instrucao1", "").strip(), t.get("instrucao2", "").strip()
        ins1, ins2, protesto = i1, i2, "  "
        if i1 != "88" and i2 != "88":
            if t.get("data_protesto") and t["data_protesto"] > t["vencimento"]:
                n = dias_protesto(t)
                cod = z(n, 2) if 3 <= n <= 5 else "06"
                if i1 == "" or z(i1, 2) == cod:
                    ins1 = cod
                if cod == "06":
                    protesto = z(n, 2)
            else:
                ins1 = "07"
        else:
            protesto = z(dias_protesto(t), 2)
        lim = limite_bb(t)
        dias_limite = z(lim, 3) if instr in ("01", "39") and lim is not None else "   "
        data_desconto = "000000"
        if cents(t, "desconto") > 0:
            dd = t.get("data_desconto")
            data_desconto = "777777" if not dd or dd <= "2000-01-01" else data(dd, "ddmmyy")
        if instr == "39":
            ins1 = ins2 = "00"
            data_desconto = dias_limite + "000"
        com_avalista = bool(digitos(av.get("cnpjcpf")))
        if msg:
            obs = msg[0]
        elif com_avalista and av.get("pessoa") == "juridica":
            obs = a(av["nome"], 21) + " CNPJ" + z(digitos(av["cnpjcpf"]), 14)
        elif com_avalista:
            obs = a(av["nome"], 25) + " CPF" + z(digitos(av["cnpjcpf"]), 11)
        else:
            obs = ""
        if t.get("dias_negativacao", 0) > 0:
            dias_fim = z(t["dias_negativacao"], 2)
        else:
            dias_fim = protesto
        campos = [(1, 1, "7" if v7 else "1"), (2, 3, "02"), (4, 17, z(digitos(ced["cnpjcpf"]), 14)),
                  (18, 21, z(digitos(ced["agencia"]), 4)), (22, 22, a(ced.get("agencia_digito"), 1)),
                  (23, 30, z(int(digitos(ced["conta"])), 8)), (31, 31, maiusculas(a(ced.get("conta_digito"), 1)))]
        modalidade = z(int(ced.get("modalidade") or 0), 3)
        if v7:
            campos += [(32, 38, conv.rjust(7)), (39, 63, maiusculas(a(t.get("seu_numero"), 25))),
                       (64, 80, z(int(nn), 17)), (81, 84, "0000"), (85, 87, "   "),
                       (88, 88, "A" if com_avalista else " "), (89, 91, "   "), (92, 94, modalidade),
                       (95, 101, "0" * 7)]
        else:
            campos += [(32, 37, conv.rjust(6)), (38, 62, maiusculas(a(t.get("seu_numero"), 25))),
                       (63, 73, z(int(nn), 11)), (74, 74, dv), (75, 78, "0000"), (79, 81, "   "),
                       (82, 82, "A" if com_avalista else " "), (83, 85, "   "), (86, 88, modalidade),
                       (89, 101, "0" * 13)]
        endereco = ", ".join([s.get("logradouro", "").strip(), s.get("numero", "").strip(),
                              s.get("complemento", "").strip()])
        campos += [(102, 106, cobranca), (107, 108, w), (109, 110, instr),
                   (111, 120, maiusculas(a(t["documento"], 10))), (121, 126, data(t.get("vencimento"), "ddmmyy")),
                   (127, 139, z(centavos(t["valor"]), 13)), (140, 142, "001"), (143, 146, "0000"), (147, 147, " "),
                   (148, 149, ESP400.get(t.get("especie", "DM"), "00")), (150, 150, "A" if t.get("aceite") else "N"),
                   (151, 156, data(t.get("data_documento"), "ddmmyy")), (157, 158, z(ins1, 2)),
                   (159, 160, z(ins2, 2)), (161, 173, z(cents(t, "juros"), 13)), (174, 179, data_desconto),
                   (180, 192, z(cents(t, "desconto"), 13)), (193, 205, z(cents(t, "iof"), 13)),
                   (206, 218, z(cents(t, "abatimento"), 13)),
                   (219, 220, {"fisica": "01", "juridica": "02"}.get(s.get("pessoa", "fisica"), "00")),
                   (221, 234, z(digitos(s.get("cnpjcpf")) or 0, 14)), (235, 271, maiusculas(a(s["nome"], 37))),
                   (272, 274, "   "), (275, 314, maiusculas(a(endereco, 40))),
                   (315, 326, maiusculas(a(s.get("bairro", "").strip(), 12))),
                   (327, 334, digitos(s.get("cep")).rjust(8)), (335, 349, maiusculas(a(s.get("cidade", "").strip(), 15))),
                   (350, 351, maiusculas(a(s.get("uf"), 2))), (352, 391, maiusculas(a(obs, 40))),
                   (392, 393, dias_fim), (394, 394, " "), (395, 400, z(len(recs) + 1, 6))]
        recs.append(campos)
        if instr == "01":
            multa = float(t.get("multa") or 0) > 0
            recs.append([(1, 1, "5"), (2, 3, "99"), (4, 4, ("1" if t.get("multa_fixa") else "2") if multa else "9"),
                         (5, 10, data(t.get("data_multa"), "ddmmyy") if multa else "000000"),
                         (11, 22, z(centesimos(t.get("multa") or 0), 12)), (23, 25, dias_limite),
                         (26, 394, " " * 369), (395, 400, z(len(recs) + 1, 6))])
    recs.append([(1, 1, "9"), (2, 394, " " * 393), (395, 400, z(len(recs) + 1, 6))])
    return recs


def cabeca_240(banco, n, segmento, movimento):
    return [(1, 3, banco), (4, 7, "0001"), (8, 8, "3"), (9, 13, z(n, 5)), (14, 14, segmento), (15, 15, " "),
            (16, 17, movimento)]


VERSOES = {30: 20, 40: 30, 80: 40, 82: 41, 83: 42, 84: 43, 87: 45}


def registros_bb_240(d):
    ced, conv, agora = d["cedente"], convenio(d["cedente"]), d["agora"]
    V = d.get("versao", 30) if d.get("versao", 30) in VERSOES else 30
    w1 = carteira_larga(d["titulos"][0]["carteira"], 2)
    ag, ct = z(digitos(ced["agencia"]), 5), z(digitos(ced["conta"]), 12)
    agdv, ctdv = ced.get("agencia_digito") or "0", ced.get("conta_digito") or "0"
    variacao = z(int(ced.get("modalidade") or 0), 3)
    cnpj = digitos(ced["cnpjcpf"])
    recs = [[(1, 3, "001"), (4, 7, "0000"), (8, 8, "0"), (9, 17, " " * 9), (18, 18, "2"), (19, 32, z(cnpj, 14)),
             (33, 41, z(conv, 9)), (42, 45, "0014"), (46, 47, a(w1, 2)), (48, 50, variacao), (51, 52, "  "),
             (53, 57, ag), (58, 58, agdv), (59, 70, ct), (71, 71, ctdv), (72, 72, " "),
             (73, 102, maiusculas(a(sem_acentos(ced["nome"]), 30))), (103, 132, a("BANCO DO BRASIL", 30)),
             (133, 142, " " * 10), (143, 143, "1"), (144, 151, data(agora, "ddmmyyyy")),
             (152, 157, data(agora, "hhnnss")), (158, 163, z(d["remessa"], 6)), (164, 166, z(V, 3)),
             (167, 171, "00000"), (172, 191, " " * 20), (192, 211, "0" * 20), (212, 222, " " * 11),
             (223, 228, "CSP000" if V == 30 else " " * 6), (229, 240, " " * 12)],
            [(1, 3, "001"), (4, 7, "0001"), (8, 8, "1"), (9, 9, "R"), (10, 11, "01"), (12, 13, "  "),
             (14, 16, z(VERSOES[V], 3)), (17, 17, " "), (18, 18, "2"), (19, 33, z(cnpj, 15)), (34, 42, z(conv, 9)),
             (43, 46, "0014"), (47, 48, a(w1, 2)), (49, 51, variacao), (52, 53, "  "), (54, 58, ag), (59, 59, agdv),
             (60, 71, ct), (72, 72, ctdv), (73, 73, " "), (74, 103, a(ced["nome"], 30)), (104, 183, " " * 80),
             (184, 191, z(d["remessa"], 8)), (192, 199, data(agora, "ddmmyyyy")), (200, 207, "0" * 8),
             (208, 240, " " * 33)]]
    n = 0
    for t in d["titulos"]:
        s, av, msg = t["sacado"], t["sacado"].get("avalista", {}), t.get("mensagem", [])
        mov = MOV240.get(t.get("ocorrencia"), "01")
        w = carteira_larga(t["carteira"], 2)
        W = int(w) if w.isdigit() else 0
        if W in (11, 31, 51, 12, 15, 17) and ced.get("respon", "cliente") != "cliente" and seq(t) == 0:
            nosso = "0" * 20
        else:
            nn = nosso_bb(ced, t)
            nosso = nn + ("" if sem_dv_bb(ced, t) else dv_bb(nn))
        carac = {"vinculada": "2", "caucionada": "3", "descontada": "4", "vendor": "5",
                 "direta_especial": "7"}.get(t.get("carac", ced.get("carac")), "1")
        if W in (11, 12) and carac == "1":
            cod_carteira = "1"
        elif (W in (11, 17) and carac in ("2", "3")) or W == 31:
            cod_carteira = carac
        elif (W in (11, 17) and carac == "4") or W == 51:
            cod_carteira = carac
        else:
            cod_carteira = "7"
        esp = t.get("especie", "DM").strip()
        esp = z(ESP240.index(esp) + 1, 2) if esp in ESP240 else esp
        protesto = {"protestar_corridos": "1", "protestar_uteis": "2", "nao_protestar": "3",
                    "negativar": "8"}.get(t.get("codigo_negativacao"), "1")
        dp = t.get("dias_negativacao", 0) if protesto == "8" else (0 if protesto == "3" else dias_protesto(t))
        if dp <= 0:
            protesto, dp = "3", 0
        juros, desconto = cents(t, "juros") > 0, cents(t, "desconto") > 0
        cod_desconto = "0" if not desconto else ("3" if not t.get("data_desconto") else
                                                 ("2" if t.get("tipo_desconto") == "percentual" else "1"))
        lim = limite_bb(t)
        n += 1
        recs.append(cabeca_240("001", n, "P", mov) + [
            (18, 22, ag), (23, 23, agdv), (24, 35, ct), (36, 36, ctdv), (37, 37, " "), (38, 57, a(nosso, 20)),
            (58, 58, cod_carteira), (59, 59, "1"), (60, 60, "1"), (61, 62, EMISSAO.get(ced.get("respon"), "22")),
            (63, 77, a(t["documento"], 15)), (78, 85, data(t.get("vencimento"), "ddmmyyyy")),
            (86, 100, z(centavos(t["valor"]), 15)), (101, 106, "00000 "), (107, 108, a(esp, 2)),
            (109, 109, "A" if t.get("aceite") else "N"), (110, 117, data(t.get("data_documento"), "ddmmyyyy")),
            (118, 118, t.get("codigo_mora") or ("1" if juros else "3")),
            (119, 126, data(t.get("data_juros"), "ddmmyyyy") if juros else "0" * 8),
            (127, 141, z(cents(t, "juros"), 15)), (142, 142, cod_desconto),
            (143, 150, data(t.get("data_desconto"), "ddmmyyyy") if desconto else "0" * 8),
            (151, 165, z(cents(t, "desconto"), 15)), (166, 180, z(cents(t, "iof"), 15)),
            (181, 195, z(cents(t, "abatimento"), 15)), (196, 220, a(t.get("seu_numero"), 25)), (221, 221, protesto),
            (222, 223, z(dp, 2)), (224, 224, "0"), (225, 227, z(lim, 3) if mov == "01" and lim is not None else "   "),
            (228, 229, "09"), (230, 239, "0" * 10), (240, 240, " ")])
        com_avalista = bool(digitos(av.get("cnpjcpf")))
        endereco = " ".join([s.get("logradouro", ""), s.get("numero", ""), s.get("complemento", "")])
        recs.append(cabeca_240("001", n + 1, "Q", mov) + [
            (18, 18, "2" if s.get("pessoa") == "juridica" else "1"), (19, 33, z(digitos(s.get("cnpjcpf")) or 0, 15)),
            (34, 73, a(s["nome"], 40)), (74, 113, a(endereco, 40)), (114, 128, a(s.get("bairro"), 15)),
            (129, 136, z(digitos(s.get("cep")) or 0, 8)), (137, 151, a(s.get("cidade"), 15)),
            (152, 153, a(s.get("uf"), 2)),
            (154, 154, "2" if av.get("pessoa") == "juridica" else ("1" if com_avalista else "0")),
            (155, 169, z(digitos(av.get("cnpjcpf")) or 0, 15)), (170, 209, a(av.get("nome"), 40)),
            (210, 212, "000"), (213, 240, " " * 28)])
        multa = float(t.get("multa") or 0) > 0
        d1 = t.get("data_desconto") or ""
        d2 = cents(t, "desconto2") > 0 and (t.get("data_desconto2") or "") > d1
        d3 = cents(t, "desconto3") > 0 and (t.get("data_desconto3") or "") > (t.get("data_desconto2") or "")
        recs.append(cabeca_240("001", n + 2, "R", mov) + [
            (18, 18, cod_desconto), (19, 26, data(t.get("data_desconto2"), "ddmmyyyy") if d2 else "0" * 8),
            (27, 41, z(cents(t, "desconto2"), 15)), (42, 42, cod_desconto),
            (43, 50, data(t.get("data_desconto3"), "ddmmyyyy") if d3 else "0" * 8),
            (51, 65, z(cents(t, "desconto3"), 15)),
            (66, 66, ("1" if t.get("multa_fixa") else "2") if multa else "0"),
            (67, 74, data(t.get("data_multa"), "ddmmyyyy") if multa else "0" * 8),
            (75, 89, z(centesimos(t.get("multa") or 0), 15)), (90, 99, " " * 10), (100, 139, a(msg[0] if msg else "", 40)),
            (140, 199, " " * 60), (200, 231, "0" * 32), (232, 240, " " * 9)])
        n += 2
    return recs + rodape_240("001", len(recs))


# ---------------------------------------------------------------- returns

# The reasons each code of the fixture carries, and the codes of the fixture: every
# code of the layout's tables and an unlisted one.
MOTIVOS_FIXTURE = {2: 0, 3: 21, 5: 5, 6: 1, 7: 2, 8: 3, 9: 14, 10: 15, 15: 9, 28: 4, 85: 3, 86: 15, 72: 52, 20: 19}


def codigos_bb(layout, amazonia=False):
    lista = sorted(set(TIPOS240 if layout == "240" else TIPOS400) | set(TIPOS_COMUNS))
    if amazonia:
        lista = [c for c in lista if c not in (85, 86)] + [85]
    return lista + [99]


def cabecalho_400(ced, d, banco, nome_banco, convenio6, convenio7):
    hoje = datetime.datetime.fromisoformat(d["agora"])
    return monta([(1, 11, "02RETORNO01"), (12, 26, a("COBRANCA", 15)), (27, 30, z(digitos(ced["agencia"]), 4)),
                  (31, 31, a(ced.get("agencia_digito"), 1)), (32, 39, z(int(digitos(ced["conta"])), 8)),
                  (40, 40, a(ced.get("conta_digito"), 1)), (41, 46, convenio6), (47, 76, a(ced["nome"], 30)),
                  (77, 79, banco), (80, 94, a(nome_banco, 15)), (95, 100, hoje.strftime("%d%m%y")),
                  (101, 107, z(d["arquivo"], 7)), (108, 149, " " * 42), (150, 156, convenio7), (157, 394, " " * 238),
                  (395, 400, "000001")], 400)


def retorno_400(d, banco, nome_banco, convenio7, amazonia, nosso_longo):
    """Return lines of a 6- or 7-digit agreement (the 7-digit file mixes lines "1" and
    "7" and holds a line "5" the reader skips) and what each title must hold."""
    ced = d["cedente"]
    conv = convenio(ced)
    hoje = datetime.datetime.fromisoformat(d["agora"])
    linhas = [cabecalho_400(ced, d, banco, nome_banco, "000000" if convenio7 else z(conv, 6),
                            z(conv, 7) if convenio7 else " " * 7)]
    esperado = []
    layout = "400"
    for i, cod in enumerate(codigos_bb(layout, amazonia)):
        carteira = "11" if i % 5 == 0 else "17"
        # An agreement of up to four digits numbers with seven: sequences past 99999.
        s = (1000100 if len(conv) <= 4 and not convenio7 and not amazonia else 100) + i
        motivo = MOTIVOS_FIXTURE.get(cod, 0)
        venc = datetime.date(2025, 3, 10) + datetime.timedelta(days=i)
        valor = 10000 + 111 * i
        pago = valor + 50 if cod in PAGAMENTOS[layout] else 0
        if convenio7:
            campos = [(1, 1, "1" if i % 4 == 1 else "7"), (2, 3, "02"), (4, 17, z(digitos(ced["cnpjcpf"]), 14)),
                      (18, 21, z(digitos(ced["agencia"]), 4)), (22, 22, a(ced.get("agencia_digito"), 1)),
                      (23, 30, z(int(digitos(ced["conta"])), 8)), (31, 31, a(ced.get("conta_digito"), 1)),
                      (32, 38, z(conv, 7)), (39, 63, a("SN%d" % i, 25)), (64, 80, z(conv, 7) + z(s, 10)),
                      (81, 86, " " * 6), (87, 88, z(motivo, 2)), (89, 106, " " * 18)]
            numero = s
        else:
            longo = nosso_longo(carteira)
            # The agreement and the sequence as the remittance writes them: 4 + 7, or 6 + 5.
            nosso11 = z(conv, 4) + z(s, 7) if len(conv) <= 4 and not amazonia else z(conv, 6) + z(s, 5)
            campos = [(1, 1, "1"), (2, 3, "02"), (4, 17, z(digitos(ced["cnpjcpf"]), 14)),
                      (18, 21, z(digitos(ced["agencia"]), 4)), (22, 22, a(ced.get("agencia_digito"), 1)),
                      (23, 30, z(int(digitos(ced["conta"])), 8)), (31, 31, a(ced.get("conta_digito"), 1)),
                      (32, 37, z(conv, 6)), (38, 62, a("SN%d" % i, 25)), (63, 73, nosso11),
                      (74, 74, "0"), (75, 80, " " * 6), (81, 82, z(motivo, 2)), (83, 106, " " * 24)]
            numero = int(nosso11) if longo else s
        campos += [(107, 108, carteira), (109, 110, z(cod, 2)), (111, 116, hoje.strftime("%d%m%y")),
                   (117, 126, a("DOC%d" % i, 10)), (127, 146, " " * 20), (147, 152, venc.strftime("%d%m%y")),
                   (153, 165, z(valor, 13)), (166, 175, " " * 10), (176, 181, hoje.strftime("%d%m%y") if pago else "0" * 6),
                   (182, 188, z(250, 7)), (189, 201, z(0, 13)), (202, 214, " " * 13), (215, 227, z(0, 13)),
                   (228, 240, z(0, 13)), (241, 253, z(0, 13)), (254, 266, z(pago, 13)), (267, 279, z(50 if pago else 0, 13)),
                   (280, 292, z(0, 13)), (293, 394, " " * 102), (395, 400, z(len(linhas) + 1, 6))]
        linhas.append(monta(campos, 400))
        if convenio7 and i == 3:
            linhas.append("5" + " " * 393 + z(len(linhas) + 1, 6))
        tipo = tipo_bb(layout, cod, amazonia)
        com_motivo = 2 <= cod <= 10 or (not convenio7 and not amazonia and cod >= 85)
        motivo_txt = motivo_amazonia(layout, tipo, motivo) if amazonia else motivo_bb(layout, tipo, motivo)
        esperado.append({
            "tipo": tipo, "codigo": z(cod, 2), "descricao": descricao_lida_bb(layout, cod, amazonia),
            "motivos": [z(motivo, 2)] if com_motivo else [], "descricoes": [motivo_txt] if com_motivo else [],
            "nosso_numero": numero, "valor": "%d.%02d" % (valor // 100, valor % 100),
            "pago": "%d.%02d" % (pago // 100, pago % 100), "vencimento": venc.isoformat(), "documento": "DOC%d" % i,
            "pagamento": cod in PAGAMENTOS[layout],
            "liquidacao": (z(cod, 2) if convenio7 else str(cod)) if (5 <= cod <= 8 or cod in (15, 46)) else ""})
    linhas.append("9" + " " * 393 + z(len(linhas) + 1, 6))
    return linhas, esperado


# Reasons of segment T (five fields): "A4" is the reason 104 of the bank's table.
MOTIVOS240 = {2: ["00", "11"], 3: ["A4", "08", "48"], 6: ["01"], 9: ["14", "01"], 17: ["99"], 28: ["04", "20"],
              85: ["02"], 86: ["15"], 26: ["07"]}


def retorno_240(d, banco, nome_banco, amazonia):
    """Header, lot header, a segment U before any T (read as nothing), then T and U of
    every code; for Banco da Amazônia U's 78-92 is the amount received."""
    ced = d["cedente"]
    conv = convenio(ced)
    hoje = datetime.datetime.fromisoformat(d["agora"])
    cnpj = digitos(ced["cnpjcpf"])
    conv_campo = z(conv, 20) if amazonia else z(conv, 9) + " " * 11
    linhas = [monta([(1, 3, banco), (4, 7, "0000"), (8, 8, "0"), (9, 17, " " * 9), (18, 18, "2"), (19, 32, z(cnpj, 14)),
                     (33, 52, conv_campo), (53, 57, z(digitos(ced["agencia"]), 5)), (58, 58, a(ced.get("agencia_digito"), 1)),
                     (59, 70, z(digitos(ced["conta"]), 12)), (71, 71, a(ced.get("conta_digito"), 1)), (72, 72, " "),
                     (73, 102, a(ced["nome"], 30)), (103, 132, a(nome_banco, 30)), (133, 142, " " * 10), (143, 143, "2"),
                     (144, 151, hoje.strftime("%d%m%Y")), (152, 157, "120000"), (158, 163, z(d["arquivo"], 6)),
                     (164, 240, " " * 77)], 240),
              monta([(1, 3, banco), (4, 7, "0001"), (8, 8, "1"), (9, 240, " " * 232)], 240),
              monta(cabeca_240(banco, 1, "U", "06") + [(18, 240, "0" * 223)], 240)]
    esperado = []
    layout = "240"
    for i, cod in enumerate(codigos_bb(layout, amazonia)):
        s = 200 + i
        venc = datetime.date(2025, 4, 1) + datetime.timedelta(days=i)
        valor = 20000 + 37 * i
        pago = valor + 75 if cod in PAGAMENTOS[layout] else 0
        liquido = pago - 25 if pago else 0
        if amazonia:
            nosso = a(z(s, 16), 20)
        else:
            nn = z(conv, 6) + z(s, 5) if len(conv) in (5, 6) else (z(conv, 4) + z(s, 7) if len(conv) <= 4 else conv + z(s, 10))
            nosso = a(nn + dv_bb(nn), 20)
        motivos = MOTIVOS240.get(cod, [])
        tipo = tipo_bb(layout, cod, amazonia)
        descricoes = []
        for m in motivos:
            if not amazonia and m[0] == "A":
                numero = 100 + int(m[1])
            else:
                numero = int(m) if m.isdigit() else 0
            descricoes.append(motivo_amazonia(layout, tipo, numero) if amazonia else motivo_bb(layout, tipo, numero))
        campo_motivos = "".join(motivos).ljust(10)
        n = len(linhas) - 1
        linhas.append(monta(cabeca_240(banco, n, "T", z(cod, 2)) + [
            (18, 22, z(digitos(ced["agencia"]), 5)), (23, 23, a(ced.get("agencia_digito"), 1)),
            (24, 35, z(digitos(ced["conta"]), 12)), (36, 36, a(ced.get("conta_digito"), 1)), (37, 37, " "),
            (38, 57, nosso), (58, 58, "7" if not amazonia else "6"), (59, 73, a("DOC%d" % i, 15)),
            (74, 81, venc.strftime("%d%m%Y")), (82, 96, z(valor, 15)), (97, 99, banco), (100, 104, "00000"),
            (105, 105, " "), (106, 130, a("SN%d" % i, 25)), (131, 132, "09"), (133, 133, "2"), (134, 148, z(cnpj, 15)),
            (149, 188, a("PAGADOR %d" % i, 40)), (189, 198, " " * 10), (199, 213, z(250, 15)), (214, 223, campo_motivos),
            (224, 240, " " * 17)], 240))
        linhas.append(monta(cabeca_240(banco, n + 1, "U", z(cod, 2)) + [
            (18, 32, z(50 if pago else 0, 15)), (33, 47, z(0, 15)), (48, 62, z(0, 15)), (63, 77, z(0, 15)),
            (78, 92, z(pago, 15)), (93, 107, z(liquido, 15)), (108, 122, z(0, 15)), (123, 137, z(0, 15)),
            (138, 145, hoje.strftime("%d%m%Y")), (146, 153, hoje.strftime("%d%m%Y") if pago else "0" * 8),
            (154, 240, " " * 87)], 240))
        recebido = pago if amazonia else liquido
        esperado.append({
            "tipo": tipo, "codigo": z(cod, 2), "descricao": descricao_lida_bb(layout, cod, amazonia),
            "motivos": motivos, "descricoes": descricoes, "nosso_numero": s,
            "valor": "%d.%02d" % (valor // 100, valor % 100),
            "pago": "%d.%02d" % (recebido // 100, recebido % 100), "vencimento": venc.isoformat(),
            "documento": "DOC%d" % i, "pagamento": cod in PAGAMENTOS[layout],
            "liquidacao": "" if amazonia else z(cod, 2)})
    linhas.append(monta([(1, 3, banco), (4, 7, "0001"), (8, 8, "5"), (9, 17, " " * 9), (18, 23, z(len(linhas), 6)),
                         (24, 240, " " * 217)], 240))
    linhas.append(monta([(1, 3, banco), (4, 7, "9999"), (8, 8, "9"), (9, 17, " " * 9), (18, 23, "000001"),
                         (24, 29, z(len(linhas) + 1, 6)), (30, 240, " " * 211)], 240))
    return linhas, esperado


def retorno_bb(layout, d):
    conv = convenio(d["cedente"])
    if layout == "400":
        # The own number is read whole (positions 63-73) where it has eleven digits: the
        # wallets of size 11, and every wallet of an agreement of up to four digits.
        return retorno_400(d, "001", "BANCO DO BRASIL", len(conv) >= 7, False,
                           lambda w: tamanho_bb(conv, w, "") == 11 or len(conv) <= 4)
    return retorno_240(d, "001", "BANCO DO BRASIL", False)


def liquida_400(remessa, hoje, tarifa=0, letra=0):
    """The return lines that settle every title of a CNAB 400 remittance (agreements of
    up to six digits, lines "1", and of seven, lines "7"), and what each title read must
    hold. The remittance is read by the positions registros_bb_400 writes."""
    linhas_r = [l for l in remessa.decode("cp1252").split("\r\n") if l]
    for l in linhas_r:
        if len(l) != 400:
            raise SystemExit("linha da remessa com %d posições: %r" % (len(l), l[:20]))
    h = linhas_r[0]
    if h[0:11] != "01REMESSA01" or h[76:79] != "001":
        raise SystemExit("não é remessa CNAB 400 do Banco do Brasil")
    v7 = h[129:136].strip() != ""
    ced = {"agencia": h[26:30], "agencia_digito": h[30], "conta": h[31:39], "conta_digito": h[39],
           "nome": h[46:76]}
    d = {"agora": hoje.isoformat() + "T08:00:00", "arquivo": int(h[100:107])}
    linhas = [cabecalho_400(ced, d, "001", "BANCO DO BRASIL", h[40:46], h[129:136] if v7 else " " * 7)]
    esperado = []
    for l in linhas_r[1:]:
        if l[0] not in "17":
            continue
        valor = int(l[126:139])
        pago = z(valor, 13)
        if letra == len(esperado) + 1:
            pago = pago[:10] + "A" + pago[11:]
        if l[0] == "7":
            campos = [(1, 1, "7"), (2, 38, l[1:38]), (39, 63, l[38:63]), (64, 80, l[63:80]), (81, 86, " " * 6),
                      (87, 88, "00"), (89, 106, " " * 18)]
            numero = l[63:80]
        else:
            campos = [(1, 1, "1"), (2, 37, l[1:37]), (38, 62, l[37:62]), (63, 74, l[62:74]), (75, 80, " " * 6),
                      (81, 82, "00"), (83, 106, " " * 24)]
            numero = l[62:73]
        campos += [(107, 108, l[106:108]), (109, 110, "06"), (111, 116, hoje.strftime("%d%m%y")),
                   (117, 126, l[110:120]), (127, 146, " " * 20), (147, 152, l[120:126]), (153, 165, l[126:139]),
                   (166, 175, " " * 10), (176, 181, hoje.strftime("%d%m%y")), (182, 188, z(tarifa, 7)),
                   (189, 201, z(0, 13)), (202, 214, " " * 13), (215, 227, z(0, 13)), (228, 240, z(0, 13)),
                   (241, 253, z(0, 13)), (254, 266, pago), (267, 279, z(0, 13)), (280, 292, z(0, 13)),
                   (293, 394, " " * 102), (395, 400, z(len(linhas) + 1, 6))]
        linhas.append(monta(campos, 400))
        esperado.append({"nosso_numero": numero, "documento": l[110:120].strip(),
                         "valor": "%d.%02d" % (valor // 100, valor % 100), "letra": letra == len(esperado) + 1})
    linhas.append("9" + " " * 393 + z(len(linhas) + 1, 6))
    return linhas, esperado


def main(args):
    if args and args[0] == "liquida":
        opcoes = {"--data": datetime.date.today().isoformat(), "--tarifa": "0", "--letra": "0"}
        resto = args[1:]
        while len(resto) > 2 and resto[-2] in opcoes:
            opcoes[resto[-2]] = resto[-1]
            resto = resto[:-2]
        if len(resto) != 2:
            sys.exit("uso: boleto_ref.py brasil liquida REMESSA RETORNO [--data AAAA-MM-DD] [--tarifa CENTAVOS] "
                     "[--letra N]")
        with open(resto[0], "rb") as f:
            linhas, esperado = liquida_400(f.read(), datetime.date.fromisoformat(opcoes["--data"]),
                                           int(opcoes["--tarifa"]), int(opcoes["--letra"]))
        escreve(resto[1], linhas)
        json.dump(esperado, sys.stdout, ensure_ascii=False)
        return
    principal(args, lambda ced, t, d: boleto_bb(ced, t, d.get("api") or False),
              lambda layout, d: registros_bb_400(d) if layout == "400" else registros_bb_240(d), retorno_bb)
