<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="en" sourcelanguage="ru_RU">
<context>
    <name>AddValuesDialog</name>
    <message>
        <source>Добавление значений</source>
        <translation>Add values</translation>
    </message>
    <message>
        <source>Добавить</source>
        <translation>Add</translation>
    </message>
    <message>
        <source>Отмена</source>
        <translation>Cancel</translation>
    </message>
    <message>
        <source>Вольт</source>
        <translation>Volts</translation>
    </message>
    <message>
        <source>Ампер</source>
        <translation>Amps</translation>
    </message>
</context>
<context>
    <name>ChargeDialog</name>
    <message>
        <source>Заряд аккумулятора</source>
        <translation>Battery charge</translation>
    </message>
    <message>
        <source>На этом источнике</source>
        <translation>On this supply</translation>
    </message>
    <message>
        <source>Программа откроется как новая: её можно посмотреть на плане, изменить, сохранить и запустить.</source>
        <translation>The program opens as a new one: you can view it on the plan, edit, save and run it.</translation>
    </message>
    <message>
        <source>Составить программу</source>
        <translation>Make program</translation>
    </message>
</context>
<context>
    <name>ChargeForm</name>
    <message>
        <source> В/эл.</source>
        <translation> V/cell</translation>
    </message>
    <message>
        <source> эл.</source>
        <translation> cells</translation>
    </message>
    <message>
        <source>А·ч</source>
        <translation>Ah</translation>
    </message>
    <message>
        <source> мин</source>
        <translation> min</translation>
    </message>
    <message>
        <source>поддержание</source>
        <translation>float</translation>
    </message>
    <message>
        <source> мВ/эл.</source>
        <translation> mV/cell</translation>
    </message>
    <message>
        <source>не дольше</source>
        <translation>at most</translation>
    </message>
    <message>
        <source>А</source>
        <translation>A</translation>
    </message>
    <message>
        <source>C</source>
        <translation>C</translation>
    </message>
    <message>
        <source>Ток в амперах или в долях ёмкости (C)</source>
        <translation>Current in amperes or as a fraction of the capacity (C)</translation>
    </message>
    <message>
        <source>Химия:</source>
        <translation>Chemistry:</translation>
    </message>
    <message>
        <source>Элементов последовательно:</source>
        <translation>Cells in series:</translation>
    </message>
    <message>
        <source>Ёмкость:</source>
        <translation>Capacity:</translation>
    </message>
    <message>
        <source>Ток заряда:</source>
        <translation>Charge current:</translation>
    </message>
    <message>
        <source>Напряжение заряда:</source>
        <translation>Charge voltage:</translation>
    </message>
    <message>
        <source>Постоянное напряжение кончается, когда ток упадёт до этой доли ёмкости</source>
        <translation>The constant-voltage stage ends when the current falls to this fraction of the capacity</translation>
    </message>
    <message>
        <source>Окончание по току:</source>
        <translation>End current:</translation>
    </message>
    <message>
        <source>в течение</source>
        <translation>for</translation>
    </message>
    <message>
        <source>Насыщение не дольше:</source>
        <translation>Max absorption time:</translation>
    </message>
    <message>
        <source>После заряда:</source>
        <translation>After charge:</translation>
    </message>
    <message>
        <source>Заряд кончается, если напряжение столько времени не растёт</source>
        <translation>Charging ends if the voltage has not risen for this long</translation>
    </message>
    <message>
        <source>Окончание по −ΔV:</source>
        <translation>End at −ΔV:</translation>
    </message>
    <message>
        <source>Без −ΔV первые:</source>
        <translation>−ΔV hold-off:</translation>
    </message>
    <message>
        <source>Плоская вершина:</source>
        <translation>Voltage plateau:</translation>
    </message>
    <message>
        <source>от %1 до %2 В/эл.</source>
        <translation>%1 to %2 V/cell</translation>
    </message>
    <message>
        <source>= %1 А</source>
        <translation>= %1 A</translation>
    </message>
    <message>
        <source>= %1 C</source>
        <translation>= %1 C</translation>
    </message>
</context>
<context>
    <name>ChargeProfile</name>
    <message>
        <source>число элементов должно быть от 1 до %1</source>
        <translation>the number of cells must be from 1 to %1</translation>
    </message>
    <message>
        <source>ёмкость должна быть больше нуля</source>
        <translation>the capacity must be greater than zero</translation>
    </message>
    <message>
        <source>ток заряда должен быть больше нуля</source>
        <translation>the charge current must be greater than zero</translation>
    </message>
    <message>
        <source>напряжение на элемент должно быть от %1 до %2 В</source>
        <translation>the voltage per cell must be from %1 to %2 V</translation>
    </message>
    <message>
        <source>ток окончания должен быть от C/50 до C/5</source>
        <translation>the end current must be from C/50 to C/5</translation>
    </message>
    <message>
        <source>−ΔV должно быть от 5 до 10 мВ на элемент</source>
        <translation>−ΔV must be from 5 to 10 mV per cell</translation>
    </message>
    <message>
        <source>напряжение заряда %1 В вне пределов источника (%2–%3 В)</source>
        <translation>the charge voltage %1 V is outside the supply&apos;s range (%2–%3 V)</translation>
    </message>
    <message>
        <source>ток заряда %1 А вне пределов источника (%2–%3 А)</source>
        <translation>the charge current %1 A is outside the supply&apos;s range (%2–%3 A)</translation>
    </message>
    <message>
        <source>Проверка и предзаряд</source>
        <translation>Check and precharge</translation>
    </message>
    <message>
        <source>Постоянный ток</source>
        <translation>Constant current</translation>
    </message>
    <message>
        <source>Постоянное напряжение</source>
        <translation>Constant voltage</translation>
    </message>
    <message>
        <source>Основной заряд</source>
        <translation>Bulk charge</translation>
    </message>
    <message>
        <source>Насыщение</source>
        <translation>Absorption</translation>
    </message>
    <message>
        <source>Поддержание</source>
        <translation>Float</translation>
    </message>
    <message>
        <source>Выдержка без −ΔV</source>
        <translation>−ΔV hold-off</translation>
    </message>
    <message>
        <source>Заряд до −ΔV</source>
        <translation>Charge to −ΔV</translation>
    </message>
    <message>
        <source>ток окончания %1 А меньше двух шагов тока источника (%2 А): источник не различит его; %3</source>
        <translation>the end current %1 A is less than two of the supply&apos;s current steps (%2 A): the supply cannot tell it apart; %3</translation>
    </message>
    <message>
        <source>ток окончания %1 А не меньше тока заряда %2 А; подойдёт окончание от C/%3</source>
        <translation>the end current %1 A is not below the charge current %2 A; an end current of C/%3 or less will do</translation>
    </message>
    <message>
        <source>−ΔV батареи %1 В меньше двух шагов напряжения источника (%2 В): источник не различит его; %3</source>
        <translation>the pack&apos;s −ΔV %1 V is less than two of the supply&apos;s voltage steps (%2 V): the supply cannot tell it apart; %3</translation>
    </message>
    <message>
        <source>подойдёт окончание до C/%1</source>
        <translation>an end current of C/%1 or more will do</translation>
    </message>
    <message>
        <source>даже при C/5 нужна ёмкость от %1 А·ч</source>
        <translation>even at C/5 the capacity must be at least %1 Ah</translation>
    </message>
    <message>
        <source>подойдёт −ΔV от %1 мВ/эл.</source>
        <translation>a −ΔV of %1 mV/cell or more will do</translation>
    </message>
    <message>
        <source>даже при 10 мВ/эл. нужно не меньше %1 эл.</source>
        <translation>even at 10 mV/cell at least %1 cells are needed</translation>
    </message>
</context>
<context>
    <name>ChargeResolutionView</name>
    <message>
        <source>Страховка (пределы программы): %1</source>
        <translation>Safeguard (program limits): %1</translation>
    </message>
    <message>
        <source>Программу не составить: %1.</source>
        <translation>Cannot build the program: %1.</translation>
    </message>
    <message>
        <source>Источник не опознан: его шаги напряжения и тока неизвестны, программу не составить. Подключите источник.</source>
        <translation>Supply not identified: its voltage and current steps are unknown, so no program can be built. Connect the supply.</translation>
    </message>
    <message>
        <source>Шаг источника: %1 В по напряжению, %2 А по току</source>
        <translation>Supply resolution: %1 V in voltage, %2 A in current</translation>
    </message>
    <message>
        <source>Напряжение заряда: %1 В — ступень источника не выше %2 В</source>
        <translation>Charge voltage: %1 V — nearest supply step not above %2 V</translation>
    </message>
    <message>
        <source>Ток заряда: %1 А — ступень источника не выше %2 А</source>
        <translation>Charge current: %1 A — nearest supply step not above %2 A</translation>
    </message>
    <message>
        <source>−ΔV батареи: %1 В; источник различает от %2 В</source>
        <translation>Battery −ΔV: %1 V; the supply resolves %2 V or more</translation>
    </message>
    <message>
        <source>Ток окончания: %1 А (C/%2); источник различает от %3 А</source>
        <translation>End current: %1 A (C/%2); the supply resolves %3 A or more</translation>
    </message>
    <message>
        <source>Разряженный элемент: предзаряд током %1 А</source>
        <translation>Deeply discharged cell: pre-charge at %1 A</translation>
    </message>
    <message>
        <source>Разряженный элемент: отказ — ток предзаряда %1 А меньше наименьшего тока источника (%2 А)</source>
        <translation>Deeply discharged cell: charge refused — pre-charge current %1 A is below the supply&apos;s minimum current (%2 A)</translation>
    </message>
</context>
<context>
    <name>ChemistryPractice</name>
    <message>
        <source>Li-ion / LiPo</source>
        <translation>Li-ion / LiPo</translation>
    </message>
    <message>
        <source>LiFePO4</source>
        <translation>LiFePO4</translation>
    </message>
    <message>
        <source>Свинцовый, жидкий электролит</source>
        <translation>Lead-acid, flooded</translation>
    </message>
    <message>
        <source>Свинцовый AGM</source>
        <translation>Lead-acid AGM</translation>
    </message>
    <message>
        <source>Свинцовый гелевый</source>
        <translation>Lead-acid gel</translation>
    </message>
    <message>
        <source>NiMH</source>
        <translation>NiMH</translation>
    </message>
    <message>
        <source>NiCd</source>
        <translation>NiCd</translation>
    </message>
</context>
<context>
    <name>CommandLine</name>
    <message>
        <source>show this text and exit</source>
        <translation>show this text and exit</translation>
    </message>
    <message>
        <source>show the version and exit</source>
        <translation>show the version and exit</translation>
    </message>
    <message>
        <source>use the serial port DEVICE (ttyUSB0, a path or Auto) for this run; once for each supply</source>
        <translation>use the serial port DEVICE (ttyUSB0, a path or Auto) for this run; once for each supply</translation>
    </message>
    <message>
        <source>open the readings window at start</source>
        <translation>open the readings window at start</translation>
    </message>
    <message>
        <source>record every reading to the CSV file FILE</source>
        <translation>record every reading to the CSV file FILE</translation>
    </message>
    <message>
        <source>load the program FILE and run it once a supply answers</source>
        <translation>load the program FILE and run it once a supply answers</translation>
    </message>
    <message>
        <source>accept remote control on [ADDRESS:]PORT (127.0.0.1 unless an address is given)</source>
        <translation>accept remote control on [ADDRESS:]PORT (127.0.0.1 unless an address is given)</translation>
    </message>
    <message>
        <source>serve Prometheus metrics at /metrics on [ADDRESS:]PORT (127.0.0.1 unless an address is given)</source>
        <translation>serve Prometheus metrics at /metrics on [ADDRESS:]PORT (127.0.0.1 unless an address is given)</translation>
    </message>
    <message>
        <source>publish each supply&apos;s state to the MQTT broker at HOST (port 1883)</source>
        <translation>publish each supply&apos;s state to the MQTT broker at HOST (port 1883)</translation>
    </message>
    <message>
        <source>run without a window or display, for a service; events are told on standard error</source>
        <translation>run without a window or display, for a service; events are told on standard error</translation>
    </message>
    <message>
        <source>with --headless: leave the output as it is at exit (leave, the default) or switch it off</source>
        <translation>with --headless: leave the output as it is at exit (leave, the default) or switch it off</translation>
    </message>
    <message>
        <source>Usage: %1 [OPTION]...
Controls a Tendrel Electronics laboratory power supply on a serial port.

Options:
</source>
        <translation>Usage: %1 [OPTION]...
Controls a Tendrel Electronics laboratory power supply on a serial port.

Options:
</translation>
    </message>
    <message>
        <source>
The options of Qt applications (-platform, -style, ...) are accepted too.
</source>
        <translation>
The options of Qt applications (-platform, -style, ...) are accepted too.
</translation>
    </message>
    <message>
        <source>%1: %2
Try &apos;%1 --help&apos;.
</source>
        <translation>%1: %2
Try &apos;%1 --help&apos;.
</translation>
    </message>
    <message>
        <source>--port needs a device.</source>
        <translation>--port needs a device.</translation>
    </message>
    <message>
        <source>--record needs a file.</source>
        <translation>--record needs a file.</translation>
    </message>
    <message>
        <source>--program needs a file.</source>
        <translation>--program needs a file.</translation>
    </message>
    <message>
        <source>--output-at-exit is off or leave, not &apos;%1&apos;.</source>
        <translation>--output-at-exit is off or leave, not &apos;%1&apos;.</translation>
    </message>
    <message>
        <source>--chart needs a window; it cannot go with --headless.</source>
        <translation>--chart needs a window; it cannot go with --headless.</translation>
    </message>
    <message>
        <source>--port %1 is given twice.</source>
        <translation>--port %1 is given twice.</translation>
    </message>
    <message>
        <source>--program runs on one supply; with several, start programs over the remote server (INST:NSEL, PROG).</source>
        <translation>--program runs on one supply; with several, start programs over the remote server (INST:NSEL, PROG).</translation>
    </message>
    <message>
        <source>Unexpected argument &apos;%1&apos;.</source>
        <translation>Unexpected argument &apos;%1&apos;.</translation>
    </message>
    <message>
        <source>the windows&apos; language: Russian (ru) or English (en); without it, [Window] Language or the locale</source>
        <translation>the windows&apos; language: Russian (ru) or English (en); without it, [Window] Language or the locale</translation>
    </message>
    <message>
        <source>--language is ru or en, not &apos;%1&apos;.</source>
        <translation>--language is ru or en, not &apos;%1&apos;.</translation>
    </message>
</context>
<context>
    <name>ControllerApp</name>
    <message>
        <source>Удалённое управление: </source>
        <translation>Remote control: </translation>
    </message>
    <message>
        <source>Метрики: </source>
        <translation>Metrics: </translation>
    </message>
    <message>
        <source>Запись: </source>
        <translation>Recording: </translation>
    </message>
    <message>
        <source>Программа: </source>
        <translation>Program: </translation>
    </message>
</context>
<context>
    <name>ControllerDialog</name>
    <message>
        <source>Tendrel Electronics - Контроллер</source>
        <translation>Tendrel Electronics - Controller</translation>
    </message>
    <message>
        <source>В компьютере отсутствуют COM-порты! Программа будет закрыта.</source>
        <translation>This computer has no COM ports! The controller will now close.</translation>
    </message>
    <message>
        <source>Найден неизвестный источник питания! Обновите программу!</source>
        <translation>Unknown power supply found! Update the controller software!</translation>
    </message>
    <message>
        <source>Правая кнопка: графики, запись в CSV, счётчики, программы. Графики: Ctrl+G, программы: Ctrl+P</source>
        <translation>Right-click: charts, CSV recording, counters, programs. Charts: Ctrl+G, programs: Ctrl+P</translation>
    </message>
    <message>
        <source>Программы…</source>
        <translation>Programs…</translation>
    </message>
    <message>
        <source> [удалённое управление]</source>
        <translation> [remote control]</translation>
    </message>
    <message>
        <source>Выполняется программа. Остановить её и выключить выход?</source>
        <translation>A program is running. Stop it and switch the output off?</translation>
    </message>
</context>
<context>
    <name>Conversions</name>
    <message>
        <source>%1 В</source>
        <translation>%1 V</translation>
    </message>
    <message>
        <source>%1 A</source>
        <translation>%1 A</translation>
    </message>
</context>
<context>
    <name>CsvExport</name>
    <message>
        <source>Не удалось создать «%1»: %2.</source>
        <translation>Cannot create &apos;%1&apos;: %2.</translation>
    </message>
    <message>
        <source>Не удалось записать «%1»: %2.</source>
        <translation>Cannot write &apos;%1&apos;: %2.</translation>
    </message>
</context>
<context>
    <name>CsvRecorder</name>
    <message>
        <source>не удалось открыть файл «%1»</source>
        <translation>cannot open &apos;%1&apos;</translation>
    </message>
    <message>
        <source>файл «%1» уже записывает другая программа</source>
        <translation>another program is already recording to &apos;%1&apos;</translation>
    </message>
    <message>
        <source>не удалось записать в файл «%1»</source>
        <translation>cannot write to &apos;%1&apos;</translation>
    </message>
    <message>
        <source>Запись в CSV остановлена: %1.</source>
        <translation>CSV recording stopped: %1.</translation>
    </message>
    <message>
        <source>на диске нет места</source>
        <translation>no space left on the disk</translation>
    </message>
    <message>
        <source>превышена дисковая квота</source>
        <translation>disk quota exceeded</translation>
    </message>
    <message>
        <source>файл достиг предельного размера</source>
        <translation>the file has reached its size limit</translation>
    </message>
    <message>
        <source>ошибка ввода-вывода, возможно, носитель извлечён</source>
        <translation>input/output error; the medium may have been removed</translation>
    </message>
    <message>
        <source>нет прав на запись</source>
        <translation>no permission to write</translation>
    </message>
    <message>
        <source>носитель доступен только для чтения</source>
        <translation>the medium is read-only</translation>
    </message>
    <message>
        <source>такой папки нет</source>
        <translation>no such directory</translation>
    </message>
    <message>
        <source>в пути файл стоит на месте папки</source>
        <translation>a component of the path is a file, not a directory</translation>
    </message>
    <message>
        <source>это папка, а не файл</source>
        <translation>it is a directory, not a file</translation>
    </message>
    <message>
        <source>устройство отсутствует</source>
        <translation>no such device</translation>
    </message>
    <message>
        <source>%1: %2</source>
        <translation>%1: %2</translation>
    </message>
</context>
<context>
    <name>DataExchange</name>
    <message>
        <source>Введите число.</source>
        <translation>Enter a number.</translation>
    </message>
    <message>
        <source>Введите целое число от 0 до 255.</source>
        <translation>Enter an integer from 0 to 255.</translation>
    </message>
</context>
<context>
    <name>DurationDialog</name>
    <message>
        <source>с</source>
        <translation>s</translation>
    </message>
    <message>
        <source>Плавно изменять за это время</source>
        <translation>Ramp over this time</translation>
    </message>
    <message>
        <source>Длительность шага</source>
        <translation>Step duration</translation>
    </message>
    <message>
        <source>нет: до условия</source>
        <translation>none: until a condition</translation>
    </message>
    <message>
        <source>напряжение</source>
        <translation>voltage</translation>
    </message>
    <message>
        <source>ток</source>
        <translation>current</translation>
    </message>
    <message>
        <source>Длительность:</source>
        <translation>Duration:</translation>
    </message>
    <message>
        <source>Что изменять:</source>
        <translation>Ramp:</translation>
    </message>
    <message>
        <source>От:</source>
        <translation>From:</translation>
    </message>
    <message>
        <source>До:</source>
        <translation>To:</translation>
    </message>
    <message>
        <source>Секунды, м:сс или ч:мм:сс. Шаг без длительности кончается по условию или по наибольшей длительности.</source>
        <translation>Seconds, m:ss or h:mm:ss. A step without a duration ends on a condition or at its maximum duration.</translation>
    </message>
    <message>
        <source>В</source>
        <translation>V</translation>
    </message>
    <message>
        <source>А</source>
        <translation>A</translation>
    </message>
</context>
<context>
    <name>EndConditionsDialog</name>
    <message>
        <source>чч:мм</source>
        <translation>hh:mm</translation>
    </message>
    <message>
        <source>Окончание шага по условию</source>
        <translation>Step end conditions</translation>
    </message>
    <message>
        <source>Условие</source>
        <translation>Condition</translation>
    </message>
    <message>
        <source>Значение</source>
        <translation>Value</translation>
    </message>
    <message>
        <source>Стоп</source>
        <translation>Stop</translation>
    </message>
    <message>
        <source>Условие останавливает всю программу, а не только шаг</source>
        <translation>The condition stops the whole program, not just the step</translation>
    </message>
    <message>
        <source>Шаг кончается, как только выполнится первое из условий при включённом выходе, но не позже своей наибольшей длительности. Условие со «стоп» останавливает программу и выключает выход.</source>
        <translation>The step ends as soon as the first of its conditions is met while the output is on, but no later than its maximum duration. A condition marked &apos;Stop&apos; stops the program and switches the output off.</translation>
    </message>
    <message>
        <source>Добавить условие</source>
        <translation>Add condition</translation>
    </message>
    <message>
        <source>Удалить</source>
        <translation>Remove</translation>
    </message>
</context>
<context>
    <name>EventLog</name>
    <message>
        <source>by the user</source>
        <translation>by the user</translation>
    </message>
    <message>
        <source>by the timer</source>
        <translation>by the timer</translation>
    </message>
    <message>
        <source>by remote client %1</source>
        <translation>by remote client %1</translation>
    </message>
    <message>
        <source>by the program</source>
        <translation>by the program</translation>
    </message>
    <message>
        <source>by the protection</source>
        <translation>by the protection</translation>
    </message>
    <message>
        <source>link up</source>
        <translation>link up</translation>
    </message>
    <message>
        <source>link lost</source>
        <translation>link lost</translation>
    </message>
    <message>
        <source>identified %1 %2 (%3, %4)</source>
        <translation>identified %1 %2 (%3, %4)</translation>
    </message>
    <message>
        <source>the supply reports its output %1</source>
        <translation>the supply reports its output %1</translation>
    </message>
    <message>
        <source>protection tripped, output switched off: %1</source>
        <translation>protection tripped, output switched off: %1</translation>
    </message>
    <message>
        <source>output on %1 refused: a protection trip is latched</source>
        <translation>output on %1 refused: a protection trip is latched</translation>
    </message>
    <message>
        <source>command %1 refused: the supply&apos;s On/Off switch is on</source>
        <translation>command %1 refused: the supply&apos;s On/Off switch is on</translation>
    </message>
    <message>
        <source>command %1 refused: no supply identified</source>
        <translation>command %1 refused: no supply identified</translation>
    </message>
    <message>
        <source>voltage set to %1 %2</source>
        <translation>voltage set to %1 %2</translation>
    </message>
    <message>
        <source>current limit set to %1 %2</source>
        <translation>current limit set to %1 %2</translation>
    </message>
    <message>
        <source>output switched %1 %2</source>
        <translation>output switched %1 %2</translation>
    </message>
    <message>
        <source>program running</source>
        <translation>program running</translation>
    </message>
    <message>
        <source>program paused: %1</source>
        <translation>program paused: %1</translation>
    </message>
    <message>
        <source>program ended: %1</source>
        <translation>program ended: %1</translation>
    </message>
    <message>
        <source>program step %1</source>
        <translation>program step %1</translation>
    </message>
    <message>
        <source>recording to %1</source>
        <translation>recording to %1</translation>
    </message>
    <message>
        <source>recording to %1 closed</source>
        <translation>recording to %1 closed</translation>
    </message>
    <message>
        <source>recording failed: %1</source>
        <translation>recording failed: %1</translation>
    </message>
    <message>
        <source>remote</source>
        <translation>remote</translation>
    </message>
    <message>
        <source>1 client connected</source>
        <translation>1 client connected</translation>
    </message>
    <message>
        <source>%1 clients connected</source>
        <translation>%1 clients connected</translation>
    </message>
</context>
<context>
    <name>HotValuesPanel</name>
    <message>
        <source>Быстрые значения</source>
        <translation>Hot values</translation>
    </message>
    <message>
        <source>Установить как текущее</source>
        <translation>Use as setpoints</translation>
    </message>
    <message>
        <source>Добавить значение</source>
        <translation>Add value</translation>
    </message>
    <message>
        <source>Добавить текущее</source>
        <translation>Add present setpoints</translation>
    </message>
    <message>
        <source>Удалить</source>
        <translation>Delete</translation>
    </message>
</context>
<context>
    <name>JsonTree</name>
    <message>
        <source>число не умещается в double</source>
        <translation>the number does not fit in a double</translation>
    </message>
    <message>
        <source>строка не закрыта кавычкой до конца строки</source>
        <translation>unterminated string: the line ends before its closing quote</translation>
    </message>
    <message>
        <source>управляющий символ в строке</source>
        <translation>control character in a string</translation>
    </message>
    <message>
        <source>файл пуст</source>
        <translation>the file is empty</translation>
    </message>
    <message>
        <source>после документа ещё что-то есть</source>
        <translation>more text after the end of the document</translation>
    </message>
    <message>
        <source>ожидается ключ в кавычках</source>
        <translation>expected a key in double quotes</translation>
    </message>
    <message>
        <source>после ключа нет двоеточия</source>
        <translation>missing colon after the key</translation>
    </message>
    <message>
        <source>ожидается запятая или «}»</source>
        <translation>expected a comma or &apos;}&apos;</translation>
    </message>
    <message>
        <source>ожидается запятая или «]»</source>
        <translation>expected a comma or &apos;]&apos;</translation>
    </message>
    <message>
        <source>строка не закрыта кавычкой</source>
        <translation>unterminated string</translation>
    </message>
    <message>
        <source>текст не в UTF-8</source>
        <translation>the text is not UTF-8</translation>
    </message>
    <message>
        <source>неверная escape-последовательность в строке</source>
        <translation>invalid escape sequence in a string</translation>
    </message>
    <message>
        <source>число слишком велико</source>
        <translation>the number is too large</translation>
    </message>
    <message>
        <source>число записано не полностью</source>
        <translation>incomplete number</translation>
    </message>
    <message>
        <source>ошибка синтаксиса JSON</source>
        <translation>JSON syntax error</translation>
    </message>
</context>
<context>
    <name>LanguageChoice</name>
    <message>
        <source>[Window] Language — ru или en, а не «%1»; язык выбран по локали</source>
        <translation>[Window] Language is ru or en, not &apos;%1&apos;; the locale chose</translation>
    </message>
</context>
<context>
    <name>LimitsPanel</name>
    <message>
        <source>Напряжение</source>
        <translation>Voltage</translation>
    </message>
    <message>
        <source>Ток</source>
        <translation>Current</translation>
    </message>
    <message>
        <source>Мощность</source>
        <translation>Power</translation>
    </message>
    <message>
        <source>Заряд</source>
        <translation>Charge</translation>
    </message>
    <message>
        <source>Энергия</source>
        <translation>Energy</translation>
    </message>
    <message>
        <source>Время</source>
        <translation>Time</translation>
    </message>
    <message>
        <source>Применить</source>
        <translation>Apply</translation>
    </message>
    <message>
        <source>Сбросить</source>
        <translation>Reset</translation>
    </message>
    <message>
        <source>✓ взведён</source>
        <translation>✓ armed</translation>
    </message>
    <message>
        <source>не применено,
взведён %1</source>
        <translation>not applied,
armed %1</translation>
    </message>
    <message>
        <source>не применено</source>
        <translation>not applied</translation>
    </message>
    <message>
        <source>Сработала защита в %1. Выход выключен до сброса.</source>
        <translation>Protection tripped at %1. Output off until reset.</translation>
    </message>
    <message>
        <source>В</source>
        <translation>V</translation>
    </message>
    <message>
        <source>А</source>
        <translation>A</translation>
    </message>
    <message>
        <source>Вт</source>
        <translation>W</translation>
    </message>
    <message>
        <source>А·ч</source>
        <translation>Ah</translation>
    </message>
    <message>
        <source>Вт·ч</source>
        <translation>Wh</translation>
    </message>
    <message>
        <source>с</source>
        <translation>s</translation>
    </message>
</context>
<context>
    <name>ListenAddress</name>
    <message>
        <source>expected [ADDRESS:]PORT, such as 5025, 127.0.0.1:5025 or [::1]:5025</source>
        <translation>expected [ADDRESS:]PORT, such as 5025, 127.0.0.1:5025 or [::1]:5025</translation>
    </message>
    <message>
        <source>%1 has no port from 1 to 65535: %2</source>
        <translation>%1 has no port from 1 to 65535: %2</translation>
    </message>
    <message>
        <source>%1: write an IPv6 address in brackets: %2</source>
        <translation>%1: write an IPv6 address in brackets: %2</translation>
    </message>
    <message>
        <source>%1 is not a numeric IP address or localhost: %2</source>
        <translation>%1 is not a numeric IP address or localhost: %2</translation>
    </message>
</context>
<context>
    <name>MetricsConfig</name>
    <message>
        <source>note: metrics are served on %1: anyone who can reach this address can read the supplies&apos; readings (read only)</source>
        <translation>note: metrics are served on %1: anyone who can reach this address can read the supplies&apos; readings (read only)</translation>
    </message>
    <message>
        <source>[Metrics] Enabled must be 0 or 1</source>
        <translation>[Metrics] Enabled must be 0 or 1</translation>
    </message>
</context>
<context>
    <name>MetricsServer</name>
    <message>
        <source>metrics: cannot listen on %1: %2</source>
        <translation>metrics: cannot listen on %1: %2</translation>
    </message>
</context>
<context>
    <name>ModelTable</name>
    <message>
        <source>Лабораторный</source>
        <translation>Laboratory</translation>
    </message>
    <message>
        <source>Неизвестный</source>
        <translation>Unknown</translation>
    </message>
</context>
<context>
    <name>NoticeWindow</name>
    <message>
        <source>Сообщения</source>
        <translation>Messages</translation>
    </message>
</context>
<context>
    <name>PlanChart</name>
    <message>
        <source>Время от начала</source>
        <translation>Time from start</translation>
    </message>
    <message>
        <source>Напряжение, В</source>
        <translation>Voltage, V</translation>
    </message>
    <message>
        <source>Ток, А</source>
        <translation>Current, A</translation>
    </message>
    <message>
        <source>Напряжение</source>
        <translation>Voltage</translation>
    </message>
    <message>
        <source>Ток</source>
        <translation>Current</translation>
    </message>
    <message>
        <source>повторяется до остановки</source>
        <translation>repeats until stopped</translation>
    </message>
    <message>
        <source>В программе нет шагов.</source>
        <translation>The program has no steps.</translation>
    </message>
    <message>
        <source>Длительность программы: %1.</source>
        <translation>Program duration: %1.</translation>
    </message>
    <message>
        <source>Длительность программы: не больше %1.</source>
        <translation>Program duration: at most %1.</translation>
    </message>
    <message>
        <source>Программа идёт до остановки; группа «до остановки» показана один раз.</source>
        <translation>The program runs until stopped; the &apos;until stopped&apos; group is shown once.</translation>
    </message>
    <message>
        <source>Пунктир — шаги с окончанием по условию: показаны по наибольшей длительности, а могут кончиться раньше.</source>
        <translation>Dashed: steps that end on a condition, drawn at their maximum duration; they may end sooner.</translation>
    </message>
    <message>
        <source>Серым — выход выключен.</source>
        <translation>Grey: output off.</translation>
    </message>
    <message>
        <source>сейчас</source>
        <translation>now</translation>
    </message>
    <message>
        <source>после предела времени</source>
        <translation>past the time limit</translation>
    </message>
    <message>
        <source>Длительность программы: не больше %1 — предел времени программы.</source>
        <translation>Program duration: at most %1, the program&apos;s time limit.</translation>
    </message>
</context>
<context>
    <name>ProgramCheck</name>
    <message>
        <source>повторяется %1 раз, а нужно хотя бы раз</source>
        <translation>repeats %1 times but must run at least once</translation>
    </message>
    <message>
        <source>повторяется до остановки</source>
        <translation>repeats until stopped</translation>
    </message>
    <message>
        <source>программа длится %1 с, дольше предела времени %2 с</source>
        <translation>the program runs for %1 s, longer than the time limit of %2 s</translation>
    </message>
    <message>
        <source>%1 мс</source>
        <translation>%1 ms</translation>
    </message>
    <message>
        <source>шаг %1: %2</source>
        <translation>step %1: %2</translation>
    </message>
    <message>
        <source>его группа %1</source>
        <translation>its group %1</translation>
    </message>
    <message>
        <source>пустая группа в начале программы %1</source>
        <translation>an empty group at the start of the program %1</translation>
    </message>
    <message>
        <source>пустая группа после шага %1 %2</source>
        <translation>an empty group after step %1 %2</translation>
    </message>
    <message>
        <source>В</source>
        <translation>V</translation>
    </message>
    <message>
        <source>A</source>
        <translation>A</translation>
    </message>
    <message>
        <source>напряжение</source>
        <translation>voltage</translation>
    </message>
    <message>
        <source>ток</source>
        <translation>current</translation>
    </message>
    <message>
        <source>напряжение в начале плавного изменения</source>
        <translation>ramp start voltage</translation>
    </message>
    <message>
        <source>ток в начале плавного изменения</source>
        <translation>ramp start current</translation>
    </message>
    <message>
        <source>напряжение в конце плавного изменения</source>
        <translation>ramp end voltage</translation>
    </message>
    <message>
        <source>ток в конце плавного изменения</source>
        <translation>ramp end current</translation>
    </message>
    <message>
        <source>ток в условии «не больше»</source>
        <translation>current of an &apos;at most&apos; condition</translation>
    </message>
    <message>
        <source>ток в условии «не меньше»</source>
        <translation>current of an &apos;at least&apos; condition</translation>
    </message>
    <message>
        <source>напряжение в условии «не больше»</source>
        <translation>voltage of an &apos;at most&apos; condition</translation>
    </message>
    <message>
        <source>напряжение в условии «не меньше»</source>
        <translation>voltage of an &apos;at least&apos; condition</translation>
    </message>
    <message>
        <source>заряд в условии</source>
        <translation>charge of a condition</translation>
    </message>
    <message>
        <source>А·ч</source>
        <translation>Ah</translation>
    </message>
    <message>
        <source>энергия в условии</source>
        <translation>energy of a condition</translation>
    </message>
    <message>
        <source>Вт·ч</source>
        <translation>Wh</translation>
    </message>
    <message>
        <source>спад напряжения в условии</source>
        <translation>voltage drop of a condition</translation>
    </message>
    <message>
        <source>время без роста напряжения в условии</source>
        <translation>flat voltage time of a condition</translation>
    </message>
    <message>
        <source>с</source>
        <translation>s</translation>
    </message>
    <message>
        <source>время суток в условии</source>
        <translation>time of day of a condition</translation>
    </message>
    <message>
        <source>%1 не число</source>
        <translation>%1 is not a number</translation>
    </message>
    <message>
        <source>%1 %2 %3 меньше нуля</source>
        <translation>%1 %2 %3 is negative</translation>
    </message>
    <message>
        <source>время суток в условии %1 с не меньше суток (%2 с)</source>
        <translation>time of day of a condition, %1 s, is a day (%2 s) or more</translation>
    </message>
    <message>
        <source>длительность %1 меньше нуля</source>
        <translation>duration %1 is negative</translation>
    </message>
    <message>
        <source>наибольшая длительность %1 меньше нуля</source>
        <translation>maximum duration %1 is negative</translation>
    </message>
    <message>
        <source>напряжение задано и уставкой, и плавным изменением</source>
        <translation>the voltage is given both as a setpoint and as a ramp</translation>
    </message>
    <message>
        <source>ток задан и уставкой, и плавным изменением</source>
        <translation>the current is given both as a setpoint and as a ramp</translation>
    </message>
    <message>
        <source>у плавного изменения нет длительности</source>
        <translation>the ramp has no duration</translation>
    </message>
    <message>
        <source>ему нечем закончиться: нет ни длительности, ни наибольшей длительности</source>
        <translation>it can never end: it has neither a duration nor a maximum duration</translation>
    </message>
    <message>
        <source>условие окончания может не наступить, а наибольшей длительности нет</source>
        <translation>its end condition may never be met, and it has no maximum duration</translation>
    </message>
    <message>
        <source>%1 %2 короче цикла опроса %3</source>
        <translation>%1 %2 is shorter than the poll cycle of %3</translation>
    </message>
    <message>
        <source>плавное изменение за</source>
        <translation>ramp over</translation>
    </message>
    <message>
        <source>длительность</source>
        <translation>duration</translation>
    </message>
    <message>
        <source>наибольшая длительность %1 короче цикла опроса %2</source>
        <translation>maximum duration %1 is shorter than the poll cycle of %2</translation>
    </message>
    <message>
        <source>%1 %2 %3 выше предела модели %4 %3</source>
        <translation>%1 %2 %3 is above the model&apos;s maximum of %4 %3</translation>
    </message>
    <message>
        <source>%1 %2 %3 ниже наименьшего для модели %4 %3</source>
        <translation>%1 %2 %3 is below the model&apos;s minimum of %4 %3</translation>
    </message>
    <message>
        <source>%1 %2 %3 выше защитного предела %4 %3</source>
        <translation>%1 %2 %3 is above the protection limit of %4 %3</translation>
    </message>
</context>
<context>
    <name>ProgramEditor</name>
    <message>
        <source>Уставка напряжения; «—» — не менять</source>
        <translation>Voltage setpoint; &apos;—&apos; = keep unchanged</translation>
    </message>
    <message>
        <source>Уставка тока; «—» — не менять</source>
        <translation>Current setpoint; &apos;—&apos; = keep unchanged</translation>
    </message>
    <message>
        <source>Шаг кончается не позже; «—» — как длительность</source>
        <translation>The step ends no later than this; &apos;—&apos; = same as the duration</translation>
    </message>
    <message>
        <source>Добавить шаг</source>
        <translation>Add step</translation>
    </message>
    <message>
        <source>Добавить группу</source>
        <translation>Add group</translation>
    </message>
    <message>
        <source>Копировать</source>
        <translation>Duplicate</translation>
    </message>
    <message>
        <source>Удалить</source>
        <translation>Delete</translation>
    </message>
    <message>
        <source>Вверх</source>
        <translation>Move up</translation>
    </message>
    <message>
        <source>Вниз</source>
        <translation>Move down</translation>
    </message>
    <message>
        <source>Когда связь вернётся:</source>
        <translation>When the link returns:</translation>
    </message>
    <message>
        <source>остановить программу</source>
        <translation>stop the program</translation>
    </message>
    <message>
        <source>продолжить программу</source>
        <translation>resume the program</translation>
    </message>
    <message>
        <source>Пределы программы: %1</source>
        <translation>Program limits: %1</translation>
    </message>
    <message>
        <source>Аккумулятор: %1</source>
        <translation>Battery: %1</translation>
    </message>
    <message>
        <source>Двойной щелчок, F2 или правая кнопка: длительность и плавное изменение</source>
        <translation>Double-click, F2 or right-click: duration and ramp</translation>
    </message>
    <message>
        <source>Двойной щелчок, F2 или правая кнопка: условия, по которым шаг кончается</source>
        <translation>Double-click, F2 or right-click: conditions that end the step</translation>
    </message>
    <message>
        <source>Длительность и плавное изменение…</source>
        <translation>Duration and ramp…</translation>
    </message>
    <message>
        <source>Окончание по условию…</source>
        <translation>End conditions…</translation>
    </message>
</context>
<context>
    <name>ProgramEngine</name>
    <message>
        <source>программа выполняется; сначала остановите её</source>
        <translation>a program is running; stop it first</translation>
    </message>
    <message>
        <source>программа уже выполняется</source>
        <translation>a program is already running</translation>
    </message>
    <message>
        <source>программа не загружена</source>
        <translation>no program loaded</translation>
    </message>
    <message>
        <source>в программе нет шагов</source>
        <translation>the program has no steps</translation>
    </message>
    <message>
        <source>нет связи с источником</source>
        <translation>no link to the supply</translation>
    </message>
    <message>
        <source>источник ещё не сообщил своих уставок</source>
        <translation>the supply has not reported its setpoints yet</translation>
    </message>
    <message>
        <source>сработала защита (%1); сбросьте её</source>
        <translation>protection tripped (%1); reset it first</translation>
    </message>
    <message>
        <source>остановлена условием шага %1</source>
        <translation>stopped by a condition of step %1</translation>
    </message>
    <message>
        <source>выполнена</source>
        <translation>completed</translation>
    </message>
    <message>
        <source>приостановлена пользователем</source>
        <translation>paused by the user</translation>
    </message>
    <message>
        <source>остановлена пользователем</source>
        <translation>stopped by the user</translation>
    </message>
    <message>
        <source>прервана закрытием программы, выход оставлен как был</source>
        <translation>cut short as the controller closed; output left as it was</translation>
    </message>
    <message>
        <source>связь с источником потеряна</source>
        <translation>link to the supply lost</translation>
    </message>
    <message>
        <source>связь с источником была потеряна</source>
        <translation>the link to the supply was lost</translation>
    </message>
    <message>
        <source>уставка или выход изменены удалённым клиентом</source>
        <translation>setpoint or output changed by a remote client</translation>
    </message>
    <message>
        <source>выход переключён таймером</source>
        <translation>output switched by the timer</translation>
    </message>
    <message>
        <source>уставка или выход изменены вручную</source>
        <translation>setpoint or output changed by hand</translation>
    </message>
    <message>
        <source>сработала защита: %1</source>
        <translation>protection tripped: %1</translation>
    </message>
</context>
<context>
    <name>ProgramFile</name>
    <message>
        <source>вложено глубже, чем допускают %1 вложенных групп</source>
        <translation>nested deeper than %1 nested groups allow</translation>
    </message>
    <message>
        <source>Не удалось открыть «%1»: %2.</source>
        <translation>Cannot open &apos;%1&apos;: %2.</translation>
    </message>
    <message>
        <source>Не удалось прочитать «%1»: %2.</source>
        <translation>Cannot read &apos;%1&apos;: %2.</translation>
    </message>
    <message>
        <source>программу нельзя записать списком CSV: %1</source>
        <translation>the program cannot be written as a CSV list: %1</translation>
    </message>
    <message>
        <source>есть условия окончания, а в списке шаг длится своё время</source>
        <translation>it has end conditions, but a list row only has a dwell time</translation>
    </message>
    <message>
        <source>плавное изменение список не передаёт</source>
        <translation>a list cannot hold a ramp</translation>
    </message>
    <message>
        <source>ток остаётся прежним, а строка списка задаёт напряжение и ток</source>
        <translation>it keeps the current, but a list row sets both voltage and current</translation>
    </message>
    <message>
        <source>напряжение остаётся прежним, а строка списка задаёт напряжение и ток</source>
        <translation>it keeps the voltage, but a list row sets both voltage and current</translation>
    </message>
    <message>
        <source>выход выключается, а в списке выход всегда включён</source>
        <translation>it switches the output off, but in a list the output is always on</translation>
    </message>
    <message>
        <source>выход остаётся прежним, а в списке выход всегда включён</source>
        <translation>it leaves the output as it is, but in a list the output is always on</translation>
    </message>
    <message>
        <source>нет длительности</source>
        <translation>it has no duration</translation>
    </message>
    <message>
        <source>группа после шага %1 повторяется до остановки, а список повторять не умеет</source>
        <translation>the group after step %1 repeats until stopped, and a list cannot repeat</translation>
    </message>
    <message>
        <source>шаг %1: %2</source>
        <translation>step %1: %2</translation>
    </message>
    <message>
        <source>%1 должно быть числом, а не %2</source>
        <translation>%1 must be a number, not %2</translation>
    </message>
    <message>
        <source>нужны три числа через запятую: %1</source>
        <translation>expected three numbers separated by commas: %1</translation>
    </message>
    <message>
        <source>&quot;dwell_s&quot; должно быть от 0 до %1 с</source>
        <translation>&quot;dwell_s&quot; must be from 0 to %1 s</translation>
    </message>
    <message>
        <source>шагов больше %1</source>
        <translation>more than %1 steps</translation>
    </message>
    <message>
        <source>у программы свои пределы защиты, а список их не передаёт</source>
        <translation>the program has protection limits of its own, which a list cannot hold</translation>
    </message>
    <message>
        <source>в списке вышло бы больше %1 строк</source>
        <translation>the list would have more than %1 rows</translation>
    </message>
    <message>
        <source>файл больше 1 МиБ</source>
        <translation>the file is larger than 1 MiB</translation>
    </message>
    <message>
        <source>нулевой байт</source>
        <translation>NUL byte</translation>
    </message>
    <message>
        <source>«%1»: %2</source>
        <translation>%1: %2</translation>
    </message>
    <message>
        <source>неизвестный ключ %1</source>
        <translation>unknown key %1</translation>
    </message>
    <message>
        <source>ключ %1 повторён</source>
        <translation>duplicate key %1</translation>
    </message>
    <message>
        <source>нет ключа %1</source>
        <translation>missing key %1</translation>
    </message>
    <message>
        <source>%1 должно быть числом</source>
        <translation>%1 must be a number</translation>
    </message>
    <message>
        <source>%1 должно быть от 0 до %2 с</source>
        <translation>%1 must be from 0 to %2 s</translation>
    </message>
    <message>
        <source>%1 или %2</source>
        <translation>%1 or %2</translation>
    </message>
    <message>
        <source>%1 должно быть %2</source>
        <translation>%1 must be %2</translation>
    </message>
    <message>
        <source>документ должен быть объектом JSON</source>
        <translation>the document must be a JSON object</translation>
    </message>
    <message>
        <source>%1 должно быть целым числом</source>
        <translation>%1 must be an integer</translation>
    </message>
    <message>
        <source>версия %1 новее, чем эта программа умеет читать (%2)</source>
        <translation>version %1 is newer than this controller can read (%2)</translation>
    </message>
    <message>
        <source>версии %1 не бывает, первая — 1</source>
        <translation>there is no version %1; the first is 1</translation>
    </message>
    <message>
        <source>%1 должно быть списком [ ]</source>
        <translation>%1 must be an array [ ]</translation>
    </message>
    <message>
        <source>элемент &quot;steps&quot; должен быть объектом { }</source>
        <translation>an element of &quot;steps&quot; must be an object { }</translation>
    </message>
    <message>
        <source>групп вложено больше %1</source>
        <translation>more than %1 nested groups</translation>
    </message>
    <message>
        <source>&quot;repeat&quot; должно быть целым числом от 1 до %1 или &quot;until_stopped&quot;</source>
        <translation>&quot;repeat&quot; must be an integer from 1 to %1 or &quot;until_stopped&quot;</translation>
    </message>
    <message>
        <source>%1 должно быть строкой</source>
        <translation>%1 must be a string</translation>
    </message>
    <message>
        <source>%1 должно быть true или false</source>
        <translation>%1 must be true or false</translation>
    </message>
    <message>
        <source>у &quot;ramp&quot; нет &quot;duration_s&quot;: плавному изменению нужна длительность</source>
        <translation>&quot;ramp&quot; without &quot;duration_s&quot;: a ramp needs a duration</translation>
    </message>
    <message>
        <source>&quot;ramp&quot; и %1 задают одно и то же</source>
        <translation>&quot;ramp&quot; and %1 set the same quantity</translation>
    </message>
    <message>
        <source>у &quot;until&quot; нет &quot;max_duration_s&quot;: условие может не наступить</source>
        <translation>&quot;until&quot; without &quot;max_duration_s&quot;: the condition may never be met</translation>
    </message>
    <message>
        <source>%1 должно быть объектом { }</source>
        <translation>%1 must be an object { }</translation>
    </message>
    <message>
        <source>%1 должно быть больше нуля</source>
        <translation>%1 must be greater than zero</translation>
    </message>
    <message>
        <source>&quot;cells&quot; должно быть целым числом от 1 до %1</source>
        <translation>&quot;cells&quot; must be an integer from 1 to %1</translation>
    </message>
    <message>
        <source>условие в &quot;until&quot; должно быть объектом с одним ключом и, может быть, &quot;then&quot;</source>
        <translation>a condition in &quot;until&quot; must be an object with one key and, optionally, &quot;then&quot;</translation>
    </message>
    <message>
        <source>&quot;time_of_day&quot; должно быть временем &quot;ЧЧ:ММ&quot; или &quot;ЧЧ:ММ:СС&quot;</source>
        <translation>&quot;time_of_day&quot; must be a time &quot;HH:MM&quot; or &quot;HH:MM:SS&quot;</translation>
    </message>
    <message>
        <source>строка %1: %2</source>
        <translation>line %1: %2</translation>
    </message>
    <message>
        <source>Не удалось записать «%1»: %2.</source>
        <translation>Cannot write &apos;%1&apos;: %2.</translation>
    </message>
</context>
<context>
    <name>ProgramTree</name>
    <message>
        <source>№</source>
        <translation>#</translation>
    </message>
    <message>
        <source>Название</source>
        <translation>Name</translation>
    </message>
    <message>
        <source>Напряжение</source>
        <translation>Voltage</translation>
    </message>
    <message>
        <source>Ток</source>
        <translation>Current</translation>
    </message>
    <message>
        <source>Выход</source>
        <translation>Output</translation>
    </message>
    <message>
        <source>Длительность</source>
        <translation>Duration</translation>
    </message>
    <message>
        <source>Окончание по условию</source>
        <translation>End condition</translation>
    </message>
    <message>
        <source>Не дольше</source>
        <translation>Max duration</translation>
    </message>
    <message>
        <source>, плавно</source>
        <translation>, ramp</translation>
    </message>
    <message>
        <source>Группа: повторить %1</source>
        <translation>Group: repeat %1</translation>
    </message>
    <message>
        <source>Группа: повторять до остановки</source>
        <translation>Group: repeat until stopped</translation>
    </message>
    <message>
        <source>Двойной щелчок, F2 или правая кнопка: длительность и плавное изменение</source>
        <translation>Double-click, F2 or right-click: duration and ramp</translation>
    </message>
</context>
<context>
    <name>ProgramsWindow</name>
    <message>
        <source>Программы (*.json);;Все файлы (*)</source>
        <translation>Programs (*.json);;All files (*)</translation>
    </message>
    <message>
        <source>Таблицы CSV (*.csv);;Все файлы (*)</source>
        <translation>CSV tables (*.csv);;All files (*)</translation>
    </message>
    <message>
        <source>Программы</source>
        <translation>Programs</translation>
    </message>
    <message>
        <source>План</source>
        <translation>Plan</translation>
    </message>
    <message>
        <source>Шаги</source>
        <translation>Steps</translation>
    </message>
    <message>
        <source>&amp;Файл</source>
        <translation>&amp;File</translation>
    </message>
    <message>
        <source>Открыть…</source>
        <translation>Open…</translation>
    </message>
    <message>
        <source>Сохранить</source>
        <translation>Save</translation>
    </message>
    <message>
        <source>Сохранить как…</source>
        <translation>Save As…</translation>
    </message>
    <message>
        <source>Импорт CSV…</source>
        <translation>Import CSV…</translation>
    </message>
    <message>
        <source>Экспорт CSV…</source>
        <translation>Export CSV…</translation>
    </message>
    <message>
        <source>Заряд аккумулятора…</source>
        <translation>Battery charge…</translation>
    </message>
    <message>
        <source>Закрыть</source>
        <translation>Close</translation>
    </message>
    <message>
        <source>Выполнение</source>
        <translation>Run</translation>
    </message>
    <message>
        <source>Защита</source>
        <translation>Protection</translation>
    </message>
    <message>
        <source>Открыть программу</source>
        <translation>Open program</translation>
    </message>
    <message>
        <source>Экспорт CSV</source>
        <translation>Export CSV</translation>
    </message>
    <message>
        <source>Сохранить программу</source>
        <translation>Save program</translation>
    </message>
    <message>
        <source>Импорт CSV</source>
        <translation>Import CSV</translation>
    </message>
    <message>
        <source>новая программа</source>
        <translation>untitled</translation>
    </message>
    <message>
        <source>Программа: %1 (изменена)</source>
        <translation>Program: %1 (modified)</translation>
    </message>
    <message>
        <source>Программа: %1</source>
        <translation>Program: %1</translation>
    </message>
    <message>
        <source>Новая программа</source>
        <translation>New program</translation>
    </message>
    <message>
        <source>Программа изменена и не сохранена. Начать новую без этих изменений?</source>
        <translation>The program has unsaved changes. Discard them and start a new one?</translation>
    </message>
    <message>
        <source>Начать новую</source>
        <translation>Start new</translation>
    </message>
</context>
<context>
    <name>ProgressView</name>
    <message>
        <source>ещё %1</source>
        <translation>%1 to go</translation>
    </message>
    <message>
        <source>выполнено</source>
        <translation>met</translation>
    </message>
    <message>
        <source>%1&#xa0;%</source>
        <translation>%1&#xa0;%</translation>
    </message>
    <message>
        <source>через %1</source>
        <translation>in %1</translation>
    </message>
    <message>
        <source>Программа не запущена</source>
        <translation>Program not running</translation>
    </message>
    <message>
        <source>Пауза: %1</source>
        <translation>Paused: %1</translation>
    </message>
    <message>
        <source>Шаг %1 из %2</source>
        <translation>Step %1 of %2</translation>
    </message>
    <message>
        <source>%1: %2</source>
        <translation>%1: %2</translation>
    </message>
    <message>
        <source>: сейчас %1</source>
        <translation>: now %1</translation>
    </message>
    <message>
        <source>%1, %2</source>
        <translation>%1, %2</translation>
    </message>
    <message>
        <source>Кончится по условию:
%1</source>
        <translation>Ends on condition:
%1</translation>
    </message>
    <message>
        <source>неизвестно (шаги по условию)</source>
        <translation>unknown (steps end on conditions)</translation>
    </message>
    <message>
        <source>В шаге: %1 (осталось не больше %2)
С начала: %3
До конца программы: %4</source>
        <translation>In step: %1 (at most %2 left)
Since start: %3
Until program end: %4</translation>
    </message>
    <message>
        <source>Последний запуск (%1–%2)</source>
        <translation>Last run (%1–%2)</translation>
    </message>
    <message>
        <source>%1: заряд аккумулятора
%2</source>
        <translation>%1: battery charge
%2</translation>
    </message>
    <message>
        <source>%1: %2
Заряд %3 А·ч, энергия %4 Вт·ч, длительность %5</source>
        <translation>%1: %2
Charge %3 Ah, energy %4 Wh, duration %5</translation>
    </message>
    <message>
        <source>%1 А·ч</source>
        <translation>%1 Ah</translation>
    </message>
    <message>
        <source>%1 — %2&#xa0;% от %3 А·ч</source>
        <translation>%1 — %2&#xa0;% of %3 Ah</translation>
    </message>
    <message>
        <source>Аккумулятор: %1</source>
        <translation>Battery: %1</translation>
    </message>
    <message>
        <source>Окончание: %1</source>
        <translation>Ended: %1</translation>
    </message>
    <message>
        <source>Заряд: %1</source>
        <translation>Charge: %1</translation>
    </message>
    <message>
        <source>Энергия: %1 Вт·ч</source>
        <translation>Energy: %1 Wh</translation>
    </message>
    <message>
        <source>Длительность: %1</source>
        <translation>Duration: %1</translation>
    </message>
    <message>
        <source>В конце: %1, %2</source>
        <translation>At end: %1, %2</translation>
    </message>
    <message>
        <source>предел программы: %1</source>
        <translation>program limit: %1</translation>
    </message>
    <message>
        <source>по наибольшей длительности</source>
        <translation>maximum duration reached</translation>
    </message>
    <message>
        <source>по длительности</source>
        <translation>duration elapsed</translation>
    </message>
    <message>
        <source>шаг %1</source>
        <translation>step %1</translation>
    </message>
    <message>
        <source>шаг %1 «%2»</source>
        <translation>step %1 &apos;%2&apos;</translation>
    </message>
</context>
<context>
    <name>ProtectionWatch</name>
    <message>
        <source>напряжение %1 В выше предела %2 В</source>
        <translation>voltage %1 V above the %2 V limit</translation>
    </message>
    <message>
        <source>ток %1 А выше предела %2 А</source>
        <translation>current %1 A above the %2 A limit</translation>
    </message>
    <message>
        <source>мощность %1 Вт выше предела %2 Вт</source>
        <translation>power %1 W above the %2 W limit</translation>
    </message>
    <message>
        <source>заряд %1 А·ч выше предела %2 А·ч</source>
        <translation>charge %1 Ah above the %2 Ah limit</translation>
    </message>
    <message>
        <source>энергия %1 Вт·ч выше предела %2 Вт·ч</source>
        <translation>energy %1 Wh above the %2 Wh limit</translation>
    </message>
    <message>
        <source>выход включён %1 с, предел %2 с</source>
        <translation>output on for %1 s, limit %2 s</translation>
    </message>
    <message>
        <source>%1: %2</source>
        <translation>%1: %2</translation>
    </message>
</context>
<context>
    <name>QObject</name>
    <message>
        <source>no serial port to poll</source>
        <translation>no serial port to poll</translation>
    </message>
    <message>
        <source>the running program ends with this process; the output is left as it is</source>
        <translation>the running program ends with this process; the output is left as it is</translation>
    </message>
    <message>
        <source>stopped</source>
        <translation>stopped</translation>
    </message>
    <message>
        <source>1 supply</source>
        <translation>1 supply</translation>
    </message>
    <message>
        <source>%1 supplies</source>
        <translation>%1 supplies</translation>
    </message>
    <message>
        <source>%1 of %2 connected</source>
        <translation>%1 of %2 connected</translation>
    </message>
    <message>
        <source>remote</source>
        <translation>remote</translation>
    </message>
    <message>
        <source>listening on port %1</source>
        <translation>listening on port %1</translation>
    </message>
    <message>
        <source>metrics</source>
        <translation>metrics</translation>
    </message>
    <message>
        <source>serving on port %1</source>
        <translation>serving on port %1</translation>
    </message>
    <message>
        <source>stopping on %1</source>
        <translation>stopping on %1</translation>
    </message>
    <message>
        <source>running with %1</source>
        <translation>running with %1</translation>
    </message>
</context>
<context>
    <name>ReadingsChart</name>
    <message>
        <source>Время</source>
        <translation>Time</translation>
    </message>
    <message>
        <source>Напряжение, В</source>
        <translation>Voltage, V</translation>
    </message>
    <message>
        <source>Ток, А</source>
        <translation>Current, A</translation>
    </message>
    <message>
        <source>Мощность, Вт</source>
        <translation>Power, W</translation>
    </message>
    <message>
        <source>Напряжение</source>
        <translation>Voltage</translation>
    </message>
    <message>
        <source>Ток</source>
        <translation>Current</translation>
    </message>
    <message>
        <source>Мощность</source>
        <translation>Power</translation>
    </message>
    <message>
        <source>%1   нет связи</source>
        <translation>%1   no link</translation>
    </message>
    <message>
        <source>выход выкл.</source>
        <translation>output off</translation>
    </message>
    <message>
        <source>CV   выход вкл.</source>
        <translation>CV   output on</translation>
    </message>
    <message>
        <source>CC   выход вкл.</source>
        <translation>CC   output on</translation>
    </message>
    <message>
        <source>%1   %2 В   %3 А   %4 Вт   %5</source>
        <translation>%1   %2 V   %3 A   %4 W   %5</translation>
    </message>
</context>
<context>
    <name>ReadingsWindow</name>
    <message>
        <source>Таблицы CSV (*.csv);;Все файлы (*)</source>
        <translation>CSV tables (*.csv);;All files (*)</translation>
    </message>
    <message>
        <source>Графики</source>
        <translation>Charts</translation>
    </message>
    <message>
        <source>&amp;Файл</source>
        <translation>&amp;File</translation>
    </message>
    <message>
        <source>Начать запись в CSV…</source>
        <translation>Start CSV recording…</translation>
    </message>
    <message>
        <source>Остановить запись</source>
        <translation>Stop recording</translation>
    </message>
    <message>
        <source>Сохранить график в PNG…</source>
        <translation>Save chart as PNG…</translation>
    </message>
    <message>
        <source>Экспорт данных в CSV…</source>
        <translation>Export data to CSV…</translation>
    </message>
    <message>
        <source>Закрыть</source>
        <translation>Close</translation>
    </message>
    <message>
        <source>&amp;Вид</source>
        <translation>&amp;View</translation>
    </message>
    <message>
        <source>Полная шкала</source>
        <translation>Full scale</translation>
    </message>
    <message>
        <source>Показать:</source>
        <translation>Show:</translation>
    </message>
    <message>
        <source>1 мин</source>
        <translation>1 min</translation>
    </message>
    <message>
        <source>10 мин</source>
        <translation>10 min</translation>
    </message>
    <message>
        <source>1 ч</source>
        <translation>1 h</translation>
    </message>
    <message>
        <source>Всё</source>
        <translation>All</translation>
    </message>
    <message>
        <source>Следить за новыми</source>
        <translation>Follow latest</translation>
    </message>
    <message>
        <source>Колесо мыши меняет масштаб времени, с Ctrl — масштаб значений; перетаскивание сдвигает график и снимает слежение</source>
        <translation>Mouse wheel zooms the time axis, Ctrl+wheel the value axes; dragging pans the chart and stops following</translation>
    </message>
    <message>
        <source>уставка</source>
        <translation>setpoint</translation>
    </message>
    <message>
        <source>выход вкл.</source>
        <translation>output on</translation>
    </message>
    <message>
        <source>выход выкл.</source>
        <translation>output off</translation>
    </message>
    <message>
        <source>нет связи</source>
        <translation>link lost</translation>
    </message>
    <message>
        <source>шаг программы</source>
        <translation>program step</translation>
    </message>
    <message>
        <source>защита</source>
        <translation>protection trip</translation>
    </message>
    <message>
        <source>Отметки:</source>
        <translation>Marks:</translation>
    </message>
    <message>
        <source>Сбросить счётчики</source>
        <translation>Reset counters</translation>
    </message>
    <message>
        <source>Заряд: %1 А·ч</source>
        <translation>Charge: %1 Ah</translation>
    </message>
    <message>
        <source>Энергия: %1 Вт·ч</source>
        <translation>Energy: %1 Wh</translation>
    </message>
    <message>
        <source>Выход включён: %1</source>
        <translation>Output-on time: %1</translation>
    </message>
    <message>
        <source>Запись в CSV</source>
        <translation>Record to CSV</translation>
    </message>
    <message>
        <source>Файл «%1» уже существует. Дописать в конец файла?</source>
        <translation>The file &apos;%1&apos; already exists. Append to it?</translation>
    </message>
    <message>
        <source>Дописать</source>
        <translation>Append</translation>
    </message>
    <message>
        <source>Перезаписать</source>
        <translation>Overwrite</translation>
    </message>
    <message>
        <source>Отмена</source>
        <translation>Cancel</translation>
    </message>
    <message>
        <source>Начать запись…</source>
        <translation>Start recording…</translation>
    </message>
    <message>
        <source>Запись в файл %1</source>
        <translation>Recording to %1</translation>
    </message>
    <message>
        <source>Запись не ведётся</source>
        <translation>Not recording</translation>
    </message>
    <message>
        <source>Экспорт данных</source>
        <translation>Export data</translation>
    </message>
    <message>
        <source>Графики…</source>
        <translation>Charts…</translation>
    </message>
    <message>
        <source>Остановить запись в CSV</source>
        <translation>Stop CSV recording</translation>
    </message>
    <message>
        <source>Запись в CSV…</source>
        <translation>Record to CSV…</translation>
    </message>
    <message>
        <source>Сохранить график</source>
        <translation>Save chart</translation>
    </message>
    <message>
        <source>Рисунки PNG (*.png)</source>
        <translation>PNG images (*.png)</translation>
    </message>
    <message>
        <source>Не удалось сохранить «%1».</source>
        <translation>Cannot save &apos;%1&apos;.</translation>
    </message>
</context>
<context>
    <name>RemoteConfig</name>
    <message>
        <source>remote control listens on %1: anyone who can reach this address can switch the supply&apos;s output</source>
        <translation>remote control listens on %1: anyone who can reach this address can switch the supply&apos;s output</translation>
    </message>
    <message>
        <source>[Remote] %1 must be a whole number from %2 to %3</source>
        <translation>[Remote] %1 must be a whole number from %2 to %3</translation>
    </message>
    <message>
        <source>[Remote] Enabled must be 0 or 1</source>
        <translation>[Remote] Enabled must be 0 or 1</translation>
    </message>
</context>
<context>
    <name>RunControls</name>
    <message>
        <source>Пуск</source>
        <translation>Start</translation>
    </message>
    <message>
        <source>Пауза</source>
        <translation>Pause</translation>
    </message>
    <message>
        <source>Продолжить</source>
        <translation>Resume</translation>
    </message>
    <message>
        <source>Стоп</source>
        <translation>Stop</translation>
    </message>
    <message>
        <source>Не запущена: %1</source>
        <translation>Not started: %1</translation>
    </message>
    <message>
        <source>Не удалось продолжить: %1</source>
        <translation>Cannot resume: %1</translation>
    </message>
</context>
<context>
    <name>RunSummaryFile</name>
    <message>
        <source>не удалось записать сводку выполнения в файл «%1»</source>
        <translation>cannot write the run summary to &apos;%1&apos;</translation>
    </message>
</context>
<context>
    <name>ScpiServer</name>
    <message>
        <source>remote control cannot listen on %1: %2</source>
        <translation>remote control cannot listen on %1: %2</translation>
    </message>
</context>
<context>
    <name>SetpointPanel</name>
    <message>
        <source>Включить</source>
        <translation>Output on</translation>
    </message>
    <message>
        <source>Выключить</source>
        <translation>Output off</translation>
    </message>
</context>
<context>
    <name>SettingsAdvice</name>
    <message>
        <source>Файл настроек «%1» нельзя прочитать. Программа работает с настройками по умолчанию и не изменяет этот файл. Чтобы вернуть свои настройки, выполните: sudo chown $USER: %2 &amp;&amp; chmod u+rw %2</source>
        <translation>The settings file &apos;%1&apos; cannot be read. The controller runs with the default settings and leaves that file as it is. To get your settings back, run: sudo chown $USER: %2 &amp;&amp; chmod u+rw %2</translation>
    </message>
    <message>
        <source>Файл настроек «%1» защищён от записи, настройки в него не сохраняются. Чтобы программа сохраняла их, выполните: chmod u+w %2</source>
        <translation>The settings file &apos;%1&apos; is write-protected, so settings are not saved to it. To have them saved, run: chmod u+w %2</translation>
    </message>
    <message>
        <source>Файл настроек «%1» принадлежит другому пользователю, настройки в него не сохраняются. Чтобы программа сохраняла их, выполните: sudo chown $USER: %2</source>
        <translation>The settings file &apos;%1&apos; belongs to another user, so settings are not saved to it. To have them saved, run: sudo chown $USER: %2</translation>
    </message>
    <message>
        <source>Не удалось сохранить настройки в файл «%1»: нет места на диске или нет права записи в папку «%2». Горячие значения сохранены в памяти, программа попробует записать их снова.</source>
        <translation>Cannot save the settings to &apos;%1&apos;: the disk is full or the directory &apos;%2&apos; is not writable. The hot values are kept in memory, and the controller will try to save them again.</translation>
    </message>
</context>
<context>
    <name>StepDelegate</name>
    <message>
        <source>Группа: повторить </source>
        <translation>Group: repeat </translation>
    </message>
    <message>
        <source>Группа: повторять до остановки</source>
        <translation>Group: repeat until stopped</translation>
    </message>
    <message>
        <source>0 — повторять, пока программу не остановят</source>
        <translation>0 — repeat until the program is stopped</translation>
    </message>
    <message>
        <source>В</source>
        <translation>V</translation>
    </message>
    <message>
        <source>А</source>
        <translation>A</translation>
    </message>
    <message>
        <source>не менять</source>
        <translation>no change</translation>
    </message>
    <message>
        <source>вкл.</source>
        <translation>on</translation>
    </message>
    <message>
        <source>выкл.</source>
        <translation>off</translation>
    </message>
    <message>
        <source>— не менять</source>
        <translation>— no change</translation>
    </message>
    <message>
        <source>с</source>
        <translation>s</translation>
    </message>
    <message>
        <source>как длительность</source>
        <translation>same as duration</translation>
    </message>
</context>
<context>
    <name>StepTexts</name>
    <message>
        <source>%1 В</source>
        <translation>%1 V</translation>
    </message>
    <message>
        <source>%1 А</source>
        <translation>%1 A</translation>
    </message>
    <message>
        <source>вкл.</source>
        <translation>on</translation>
    </message>
    <message>
        <source>выкл.</source>
        <translation>off</translation>
    </message>
    <message>
        <source>%1 с</source>
        <translation>%1 s</translation>
    </message>
    <message>
        <source>%1 → %2 В</source>
        <translation>%1 → %2 V</translation>
    </message>
    <message>
        <source>%1 → %2 А</source>
        <translation>%1 → %2 A</translation>
    </message>
    <message>
        <source>%1 раза</source>
        <translation>%1×</translation>
    </message>
    <message>
        <source>%1 раз</source>
        <translation>%1×</translation>
    </message>
    <message>
        <source>ток не выше</source>
        <translation>current at most</translation>
    </message>
    <message>
        <source>ток не ниже</source>
        <translation>current at least</translation>
    </message>
    <message>
        <source>напряжение не выше</source>
        <translation>voltage at most</translation>
    </message>
    <message>
        <source>напряжение не ниже</source>
        <translation>voltage at least</translation>
    </message>
    <message>
        <source>заряд</source>
        <translation>charge</translation>
    </message>
    <message>
        <source>энергия</source>
        <translation>energy</translation>
    </message>
    <message>
        <source>режим CV</source>
        <translation>CV mode</translation>
    </message>
    <message>
        <source>режим CC</source>
        <translation>CC mode</translation>
    </message>
    <message>
        <source>падение напряжения −ΔV</source>
        <translation>voltage drop −ΔV</translation>
    </message>
    <message>
        <source>напряжение не растёт</source>
        <translation>voltage flat for</translation>
    </message>
    <message>
        <source>время суток</source>
        <translation>time of day</translation>
    </message>
    <message>
        <source>А</source>
        <translation>A</translation>
    </message>
    <message>
        <source>В</source>
        <translation>V</translation>
    </message>
    <message>
        <source>А·ч</source>
        <translation>Ah</translation>
    </message>
    <message>
        <source>Вт·ч</source>
        <translation>Wh</translation>
    </message>
    <message>
        <source>чч:мм</source>
        <translation>hh:mm</translation>
    </message>
    <message>
        <source>с</source>
        <translation>s</translation>
    </message>
    <message>
        <source>%1 → стоп</source>
        <translation>%1 → stop</translation>
    </message>
    <message>
        <source> или </source>
        <translation> or </translation>
    </message>
    <message>
        <source>напряжение ≤ %1 В</source>
        <translation>voltage ≤ %1 V</translation>
    </message>
    <message>
        <source>ток ≤ %1 А</source>
        <translation>current ≤ %1 A</translation>
    </message>
    <message>
        <source>мощность ≤ %1 Вт</source>
        <translation>power ≤ %1 W</translation>
    </message>
    <message>
        <source>заряд ≤ %1 А·ч</source>
        <translation>charge ≤ %1 Ah</translation>
    </message>
    <message>
        <source>энергия ≤ %1 Вт·ч</source>
        <translation>energy ≤ %1 Wh</translation>
    </message>
    <message>
        <source>время ≤ %1</source>
        <translation>time ≤ %1</translation>
    </message>
    <message>
        <source>%1, %2 эл., %3 А·ч</source>
        <translation>%1, %2S, %3 Ah</translation>
    </message>
</context>
<context>
    <name>SupplyFrame</name>
    <message>
        <source>Нет связи</source>
        <translation>No link</translation>
    </message>
    <message>
        <source>Соединен</source>
        <translation>Connected</translation>
    </message>
    <message>
        <source>Нету свободных COM-портов! Закройте приложения использующие последовательные порты.</source>
        <translation>No free COM ports! Close the applications that use serial ports.</translation>
    </message>
    <message>
        <source>Нет связи с источником питания. Убедитесь, что он включен в сеть и подключен к COM-порту компьютера.</source>
        <translation>No link to the power supply. Make sure it is plugged in and connected to the computer&apos;s COM port.</translation>
    </message>
    <message>
        <source>Управление источником питания возможно только при выключенном состоянии тумблера On/Off.</source>
        <translation>The power supply can only be controlled while its On/Off switch is off.</translation>
    </message>
    <message>
        <source>Источник питания</source>
        <translation>Power supply</translation>
    </message>
    <message>
        <source>Модель</source>
        <translation>Model</translation>
    </message>
    <message>
        <source>Стабилизация</source>
        <translation>Regulation</translation>
    </message>
    <message>
        <source>Устройство %1 не существует; программа ждёт его появления.</source>
        <translation>Device %1 does not exist; waiting for it to appear.</translation>
    </message>
    <message>
        <source>Нет доступа к COM-портам! Добавьте пользователя в группу dialout (sudo&#xa0;usermod&#xa0;-aG&#xa0;dialout&#xa0;$USER) и войдите в систему заново.</source>
        <translation>No access to the COM ports! Add your user to the dialout group (sudo&#xa0;usermod&#xa0;-aG&#xa0;dialout&#xa0;$USER) and log in again.</translation>
    </message>
</context>
<context>
    <name>SupplyStation</name>
    <message>
        <source>Источник питания выполняет программу или запись</source>
        <translation>The power supply is running a program or recording</translation>
    </message>
    <message>
        <source>Сработала защита, выход выключен</source>
        <translation>Protection tripped, output off</translation>
    </message>
</context>
<context>
    <name>TimerPanel</name>
    <message>
        <source>Таймер/Секундомер</source>
        <translation>Timer/Stopwatch</translation>
    </message>
    <message>
        <source>ч   :  м  :   с</source>
        <translation>h  :  m  :  s</translation>
    </message>
    <message>
        <source>Вкл. секундомер</source>
        <translation>Start stopwatch</translation>
    </message>
    <message>
        <source>Продолжить</source>
        <translation>Resume</translation>
    </message>
    <message>
        <source>Остановить</source>
        <translation>Stop</translation>
    </message>
    <message>
        <source>Вкл. таймер</source>
        <translation>Start timer</translation>
    </message>
</context>
<context>
    <name>TripBanner</name>
    <message>
        <source>Сбросить защиту</source>
        <translation>Reset protection</translation>
    </message>
    <message>
        <source>Сработала защита, выход выключен: %1. Выход можно будет включить после сброса.</source>
        <translation>Protection tripped, output off: %1. The output can be switched on again after a reset.</translation>
    </message>
</context>
<context>
    <name>UnitEdit</name>
    <message>
        <source>От %1 до %2 %3</source>
        <translation>From %1 to %2 %3</translation>
    </message>
</context>
</TS>
